#include "toolkit/qt/paint.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include "toolkit/qt/screen.h"

namespace toolkit::qt {


FormWidget::FormWidget(PaintCounts& counts) : counts_(counts) {}

FormWidget::~FormWidget() = default;

int FormWidget::addImage() {
    images_.emplace_back();
    return static_cast<int>(images_.size()) - 1;
}

void FormWidget::setImage(int image, const QPixmap& pixmap) { images_.at(image).pixmap = pixmap; }

bool FormWidget::drawsOnServer() {
#ifdef MIRUFEA_NAIVE_PAINT
    return false;
#else
    if (!serverChecked_ && isVisible() && windowHandle() && !images_.empty()) {
        serverChecked_ = true;
        server_ = ServerFrames::make(*this);
        // Whenever the window is exposed Qt shows its own buffer, which
        // holds no pictures: they are drawn again once Qt is done.
        if (server_) {
            windowHandle()->installEventFilter(this);
            redrawPictures();
        }
    }
    return server_ != nullptr;
#endif
}

void FormWidget::present(std::span<const Area> region) {
    if (!isVisible() || region.empty()) return;
#ifdef MIRUFEA_NAIVE_PAINT
    // The benchmark's yardstick: the whole window at every frame.
    repaint();
#else
    frame_.clear();
    const Resolution screen = resolution();
    for (const Area& a : region)
        if (const QRect r = toQRect(screen.toPixels(a)) & rect(); !r.isEmpty()) frame_.push_back(r);
    if (drawsOnServer()) {
        count(frame_);
        server_->draw(frame_, images_, palette().color(backgroundRole()).rgb());
    } else {
        QRegion dirty;
        for (const QRect& r : frame_) dirty += r;
        repaint(dirty);
    }
#endif
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && server_ && watched == windowHandle()) redrawPictures();
    return QWidget::eventFilter(watched, event);
}

void FormWidget::redrawPictures() {
    QMetaObject::invokeMethod(this, [this] {
        if (!server_ || !isVisible()) return;
        // Where the pictures are, and where Qt's buffer last had them.
        QRegion all = buffered_;
        for (const SurfaceImage& i : images_) all += i.at;
        all &= rect();
        count(all);
        server_->draw(std::span<const QRect>(all.begin(), all.end()), images_, palette().color(backgroundRole()).rgb());
    }, Qt::QueuedConnection);
}

template <class Rects>
void FormWidget::count(const Rects& region) {
    ++counts_.paints;
    for (const QRect& r : region) counts_.pixels += static_cast<long long>(r.width()) * r.height();
}

void FormWidget::paintEvent(QPaintEvent* event) {
    count(event->region());
    // Qt's buffer gets the pictures too, so that the window's first showing
    // has them; where the server draws the frames, the places the buffer
    // holds are kept, to be redrawn from the server if Qt shows the buffer
    // again after the pictures moved.
    const bool onServer = drawsOnServer();
    if (onServer) buffered_ -= event->region();
    QPainter painter(this);
    for (const SurfaceImage& i : images_)
        if (!i.at.isEmpty() && !i.pixmap.isNull() && event->region().intersects(i.at)) {
            painter.drawPixmap(i.at.topLeft(), i.pixmap);
            if (onServer) buffered_ += event->region().intersected(i.at);
        }
}

} // namespace toolkit::qt
