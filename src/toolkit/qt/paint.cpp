#include "toolkit/qt/paint.h"

#include <QPaintEvent>
#include <QPainter>

namespace toolkit::qt {

FormWidget::FormWidget(PaintCounts& counts) : counts_(counts) {}

int FormWidget::addImage() {
    images_.emplace_back();
    return static_cast<int>(images_.size()) - 1;
}

void FormWidget::setImage(int image, const QPixmap& pixmap) { images_.at(image).pixmap = pixmap; }

void FormWidget::present(const QRegion& region) {
    if (!isVisible() || region.isEmpty()) return;
#ifdef MIRUFEA_NAIVE_PAINT
    // The benchmark's yardstick: the whole window at every frame.
    repaint();
#else
    repaint(region);
#endif
}

void FormWidget::paintEvent(QPaintEvent* event) {
    ++counts_.paints;
    for (const QRect& r : event->region()) counts_.pixels += static_cast<long long>(r.width()) * r.height();
    QPainter painter(this);
    for (const Image& i : images_)
        if (!i.at.isEmpty() && !i.pixmap.isNull() && event->region().intersects(i.at))
            painter.drawPixmap(i.at.topLeft(), i.pixmap);
}

} // namespace toolkit::qt
