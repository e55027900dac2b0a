#include "toolkit/qt/widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "toolkit/qt/keys.h"
#include "toolkit/qt/screen.h"
#include "toolkit/window.h"

namespace toolkit::qt {

namespace {
std::int16_t buttonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
    }
}
} // namespace

FormWidget::FormWidget(Window& window, Liveness alive) : window_(window), alive_(std::move(alive)) {}

bool FormWidget::sendKey(QKeyEvent* event) {
    if (!*alive_) return false;
    window_.keyDown(keyCodeOf(*event), shiftStateOf(event->modifiers()));
    return true;
}

// With key preview the window sees each key press before the control
// that has the focus; the press then goes on to that control.
// A press is watched where it first arrives, not again as it travels up.
bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
    if (*alive_ && event->type() == QEvent::KeyPress && window_.settings().keyPreview && watched == keyTarget())
        sendKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

QWidget* FormWidget::keyTarget() {
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == this ? focus : this;
}

void FormWidget::keyPressEvent(QKeyEvent* event) {
    // Without key preview the window sees only presses no control takes.
    if (*alive_ && !window_.settings().keyPreview && keyTarget() == this) sendKey(event);
    QWidget::keyPressEvent(event);
}

void FormWidget::mousePressEvent(QMouseEvent* event) {
    if (!*alive_) return;
    const QPointF p = event->position();
    window_.mouseDown(buttonOf(event->button()), shiftStateOf(event->modifiers()),
                      static_cast<float>(toTwips(p.x())), static_cast<float>(toTwips(p.y())));
}

void FormWidget::closeEvent(QCloseEvent* event) {
    // The model decides: unloading the window takes this widget away.
    event->ignore();
    if (*alive_) window_.closedByUser();
}

ImageWidget::ImageWidget(Control& control, Liveness alive, QWidget* parent)
    : QWidget(parent), control_(control), alive_(std::move(alive)) {}

void ImageWidget::setPixmap(const QPixmap& pixmap) {
    pixmap_ = pixmap;
    update();
}

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap_);
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

// A picture may drift away under the pointer between press and release:
// the press on it is what counts.
void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton;
    pressed_ = false;
    if (click && *alive_) control_.click();
}

} // namespace toolkit::qt
