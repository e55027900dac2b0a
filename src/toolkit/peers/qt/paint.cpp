#include "toolkit/peers/qt/paint.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "toolkit/peers/qt/wayland/output_surfaces.h"
#include "toolkit/peers/qt/fonts.h"
#include "toolkit/presentation/timing.h"

namespace toolkit::qt {

namespace {
std::vector<PixelRect> pixelRects(const QRegion& region) {
    std::vector<PixelRect> rects;
    for (const QRect& r : region) rects.push_back(toPixelRect(r));
    return rects;
}
} // namespace

QImage toQImage(const Image& image) {
    const QImage view(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height, image.width * 4,
                      QImage::Format_ARGB32);
    return view.copy(); // its own pixels: the model's may go first
}

void carryOut(QPainter& painter, std::span<const DrawOp> ops, bool images) {
    for (const DrawOp& op : ops) {
        if (auto* fill = std::get_if<FillOp>(&op)) {
            painter.setClipping(false);
            painter.fillRect(toQRect(fill->rect), toQColor(fill->color));
        } else if (auto* image = std::get_if<ImageOp>(&op); image && images) {
            painter.setClipRect(toQRect(image->clip));
            painter.drawImage(image->x, image->y, toQImage(*image->image));
        } else if (auto* text = std::get_if<TextOp>(&op)) {
            painter.setClipRect(toQRect(text->clip));
            painter.setFont(toQFont(text->face));
            painter.setPen(toQColor(text->color));
            painter.drawText(text->x, text->baseline, QString::fromStdString(text->text));
        }
    }
    painter.setClipping(false);
}

FormWidget::FormWidget(Drawing& drawing, std::function<Resolution()> at, const Clock& clock)
    : drawing_(&drawing), at_(std::move(at)), clock_(clock) {}

FormWidget::~FormWidget() = default;

bool FormWidget::drawsOnServer() {
    // Only a window with pictures on it has frames to draw.
    if (!serverChecked_ && isVisible() && windowHandle() && drawing_ && !drawing_->picturePlaces(at_()).empty()) {
        serverChecked_ = true;
        server_ = ServerFrames::make(*this);
        // Whenever the window is exposed Qt shows its own buffer, which
        // may hold pictures at old places: they are drawn again once Qt
        // is done.
        if (server_) {
            windowHandle()->installEventFilter(this);
            redrawPictures();
        }
    }
    return server_ != nullptr;
}

// The server draws a frame when it shows only pictures over the window's
// background; anything else goes through Qt.
bool FormWidget::drawOnServer(std::span<const PixelRect> rects) {
    if (!drawsOnServer()) return false;
    const std::optional<std::span<const Layers>> parts = drawing_->layers(at_(), rects);
    if (!parts) return false;
    server_->draw(*parts);
    return true;
}

// A covering window on Wayland shows each output's part as layers, the
// pictures at this frame's places, while every part holds only pictures
// over the background; otherwise Qt draws it again.
bool FormWidget::showInLayers() {
    if (!cover_) cover_ = coverOf(*this);
    std::vector<CoverPart>& parts = parts_;
    coverParts(cover_, parts);
    if (parts.empty()) return false;
    if (!layersChecked_) {
        layersChecked_ = true;
        layers_ = WaylandLayers::make([this](const FramePace& pace) {
            if (shownPace_) shownPace_(pace);
        });
        if (layers_)
            layers_->whenTold([this](const FrameNews& news) {
                QMetaObject::invokeMethod(this, [this, news] { if (told_) told_(news); }, Qt::QueuedConnection);
            });
    }
    if (!layers_) return false;
    const Resolution at = at_();
    bool all = true;
    for (const CoverPart& p : parts) {
        // The pictures' buffers at the output's own scale, from its first frame.
        const Layers* layers = drawing_->layers(at, toPixelRect(p.part), p.scale);
        if (!layers) {
            all = false;
            break;
        }
        layers_->place(p, *layers);
    }
    if (!all) layers_->clear();
    if (all != inLayers_) {
        // Qt's buffer holds the pictures exactly when they are not layers.
        inLayers_ = all;
        update();
    }
    if (!all) return false;
    layers_->commit(committed_);
    return true;
}

void FormWidget::present(std::span<const Area> region) {
    if (!isVisible() || region.empty() || !drawing_) return;
    if (showInLayers()) return;
    const Resolution screen = at_();
    regionPixels_.clear();
    regionRects_.clear();
    for (const Area& a : region)
        if (const QRect r = toQRect(screen.toPixels(a)) & rect(); !r.isEmpty()) {
            regionRects_.push_back(r);
            regionPixels_.push_back(toPixelRect(r));
        }
    if (regionPixels_.empty()) return;
    if (drawOnServer(regionPixels_)) return notes_.sent();
    QRegion dirty;
    for (const QRect& r : regionRects_) dirty += r;
    repaint(dirty);
    notes_.sent();
    if (pacedByCompositor()) {
        // Qt asks the compositor for a frame with each buffer, and holds
        // this update back until the compositor calls.
        awaitingCall_ = true;
        sentAt_ = clock_.time();
        windowHandle()->requestUpdate();
    }
}

// A buffer sent before the compositor asks for the next frame would be
// replaced unseen, and costs a copy of the whole window between Qt's
// buffers; the model keeps the frame until the call. A compositor that
// does not call for long (timing::compositorWaitOver) gets the frame anyway.
bool FormWidget::takesFrame() {
    if (!pacedByCompositor() || !awaitingCall_ || timing::compositorWaitOver(sentAt_, clock_.time())) return true;
    frameHeld_ = true;
    return false;
}

bool FormWidget::pacedByCompositor() {
    if (!pacingChecked_ && windowHandle()) {
        pacingChecked_ = true;
        paced_ = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
        if (paced_) windowHandle()->installEventFilter(this);
    }
    return paced_;
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle()) {
        if (event->type() == QEvent::Expose && server_) redrawPictures();
        // The compositor's call for a frame, which we asked for: Qt's own
        // answer would draw and send the whole window.
        if (event->type() == QEvent::UpdateRequest && paced_ && awaitingCall_) {
            awaitingCall_ = false;
            if (std::exchange(frameHeld_, false) && frameCalled_) frameCalled_();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FormWidget::redrawPictures() {
    QMetaObject::invokeMethod(this, [this] {
        if (!server_ || !isVisible() || !drawing_) return;
        // Where the pictures are, and where Qt's buffer last had them.
        QRegion all = buffered_;
        for (const PixelRect& place : drawing_->picturePlaces(at_())) all += toQRect(place);
        all &= rect();
        if (!drawOnServer(pixelRects(all))) repaint(all);
        notes_.sent();
    }, Qt::QueuedConnection);
}

void FormWidget::drawUnder(QWidget& child, const QRegion& region) {
    if (!drawing_) return;
    const QPoint offset = child.mapTo(this, QPoint(0, 0));
    const std::vector<DrawOp>& ops = drawing_->surfaceIn(at_(), pixelRects(region.translated(offset)));
    QPainter painter(&child);
    painter.translate(-offset);
    carryOut(painter, ops);
}

void FormWidget::paintEvent(QPaintEvent* event) {
    if (!drawing_) return;
    // Where the server draws the frames, the places Qt's buffer holds
    // pictures are kept, to be redrawn from the server if Qt shows the
    // buffer again after the pictures moved.
    const bool onServer = drawsOnServer();
    if (onServer) buffered_ -= event->region();
    const std::vector<DrawOp>& ops = drawing_->surfaceIn(at_(), pixelRects(event->region()));
    QPainter painter(this);
    carryOut(painter, ops, !inLayers_);
    if (onServer)
        for (const PixelRect& place : drawing_->picturePlaces(at_())) buffered_ += event->region() & toQRect(place);
}

} // namespace toolkit::qt
