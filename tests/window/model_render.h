#pragma once
// The model's drawing of a window rendered by the tests' own renderer, to
// hold a screenshot against: fills, images pixel by pixel (every pixel
// not fully transparent shows), text by QPainter.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <span>

#include "toolkit/drawing/drawing.h"

namespace toolkit {

inline QRect rectOf(const PixelRect& r) { return {r.left, r.top, r.width, r.height}; }
inline QColor colourOf(Rgb c) { return {c.r, c.g, c.b}; }

inline QImage render(std::span<const DrawOp> ops, QSize size, bool withText) {
    QImage out(size, QImage::Format_RGB32);
    QPainter p(&out);
    for (const DrawOp& op : ops) {
        if (auto* fill = std::get_if<FillOp>(&op)) {
            p.fillRect(rectOf(fill->rect), colourOf(fill->color));
        } else if (auto* image = std::get_if<ImageOp>(&op)) {
            const QRect clip = rectOf(image->clip) & out.rect();
            for (int y = clip.top(); y <= clip.bottom(); ++y)
                for (int x = clip.left(); x <= clip.right(); ++x) {
                    const std::uint32_t px = image->image->pixel(x - image->x, y - image->y);
                    if (px >> 24) out.setPixel(x, y, px | 0xff000000u);
                }
        } else if (auto* text = std::get_if<TextOp>(&op); text && withText) {
            QFont f(QString::fromStdString(text->face.family));
            f.setPixelSize(text->face.pixelSize);
            f.setStretch(text->face.stretch);
            f.setWeight(text->face.weight >= 700 ? QFont::Bold : QFont::Normal);
            p.setFont(f);
            p.setClipRect(rectOf(text->clip));
            p.setPen(colourOf(text->color));
            p.drawText(text->x, text->baseline, QString::fromStdString(text->text));
            p.setClipping(false);
        }
    }
    return out;
}

} // namespace toolkit
