#include "toolkit/qt/widgets.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <algorithm>

namespace toolkit::qt {

namespace {
// One screen refresh, in whole milliseconds, rounded down so that no
// refresh goes by without its paint.
int refreshMs(const QWidget& w) {
    const QScreen* s = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    const double hz = s && s->refreshRate() > 1 ? s->refreshRate() : 60.0;
    return std::max(1, static_cast<int>(1000.0 / hz));
}
} // namespace

FormWidget::FormWidget(PaintCounts& counts) : counts_(counts) {
    flushTimer_.setSingleShot(true);
    flushTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&flushTimer_, &QTimer::timeout, this, [this] { flush(); });
    sinceFlush_.start();
}

int FormWidget::addImage() {
    images_.emplace_back();
    return static_cast<int>(images_.size()) - 1;
}

void FormWidget::setImage(int image, const QPixmap& pixmap) {
    images_.at(image).pixmap = pixmap;
    changed(images_.at(image));
}

void FormWidget::moveImage(int image, QPoint at) {
    Image& i = images_.at(image);
    if (i.at == at) return;
    i.at = at;
    changed(i);
}

void FormWidget::showImage(int image, bool visible) {
    Image& i = images_.at(image);
    if (i.visible == visible) return;
    i.visible = visible;
    changed(i);
}

void FormWidget::changed(Image& image) {
#ifdef MIRUFEA_NAIVE_PAINT
    // The benchmark's yardstick: the whole window, at once, every time.
    image.painted = image.rect();
    if (isVisible()) repaint();
#else
    image.moved = true;
    if (flushTimer_.isActive()) return;
    const int wait = refreshMs(*this) - static_cast<int>(sinceFlush_.elapsed());
    flushTimer_.start(std::max(0, wait));
#endif
}

void FormWidget::flush() {
    sinceFlush_.restart();
    QRegion dirty;
    for (Image& i : images_) {
        if (!i.moved) continue;
        dirty += i.painted;
        i.painted = i.rect();
        dirty += i.painted;
        i.moved = false;
    }
    if (isVisible()) update(dirty);
}

void FormWidget::paintEvent(QPaintEvent* event) {
    ++counts_.paints;
    for (const QRect& r : event->region()) counts_.pixels += static_cast<long long>(r.width()) * r.height();
    // Each image is drawn where the last flush put it: a change since then
    // waits for the next flush, which repaints its old place as well. A
    // paint of the whole window brings every image up to date at once.
    if (event->region().contains(rect())) {
        for (Image& i : images_) {
            i.painted = i.rect();
            i.moved = false;
        }
    }
    QPainter painter(this);
    for (const Image& i : images_)
        if (i.painted.intersects(event->rect())) painter.drawPixmap(i.painted.topLeft(), i.pixmap);
}

void FormWidget::showEvent(QShowEvent*) {
    for (Image& i : images_) {
        i.painted = i.rect();
        i.moved = false;
    }
}

} // namespace toolkit::qt
