#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "toolkit/peers/qt/wayland/output_surfaces.h"
#include "toolkit/peers/qt/x11/server_frames.h"
#include "toolkit/model/program.h"
#include "toolkit/peers/qt/screen.h"
#include "toolkit/peers/qt/window.h"
#include "toolkit/contract/input.h"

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

// The toolkit's key code for Qt's key; 0 for keys it has none for (Qt
// gives a character key its character: й, ;, λ, ...).
std::int16_t keyOf(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return static_cast<std::int16_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::int16_t>(Key::F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return Key::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Shift: return Key::Shift;
    case Qt::Key_Control: return Key::Ctrl;
    case Qt::Key_Alt: return Key::Alt;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_End: return Key::End;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Insert: return Key::Insert;
    case Qt::Key_Delete: return Key::Delete;
    default: return 0;
    }
}

// Where the key lies, from its X/xkb keycode (the evdev code + 8, which
// Qt reports as the native scan code on X11 and Wayland alike).
KeyPlace placeOf(std::uint32_t xkbKeycode) {
    // evdev numbers the keys of the main block (up to F12, code 88) as the
    // PC's scan codes; beyond it they differ.
    const std::uint32_t evdev = xkbKeycode - 8;
    return xkbKeycode > 8 && evdev <= 88 ? static_cast<KeyPlace>(evdev) : 0;
}

std::int16_t shiftStateOf(Qt::KeyboardModifiers m) {
    std::int16_t s = 0;
    if (m & Qt::ShiftModifier) s |= ShiftKey;
    if (m & Qt::ControlModifier) s |= CtrlKey;
    if (m & Qt::AltModifier) s |= AltKey;
    return s;
}

} // namespace

// Nothing the peer does may throw into Qt: a throw here ends the program
// like a failing handler.
bool QtWindowPeer::eventFilter(QObject* watched, QEvent* event) {
    bool used = false;
    Input::shield(window_.program(), [&] { used = translate(watched, event); });
    return used;
}

bool QtWindowPeer::translate(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: return keyPress(watched, static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: return controlOf(watched) != nullptr; // the model answered the press
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched == top_) return mousePress(static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::MouseButtonRelease:
        if (watched == top_) return mouseRelease(static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::FocusIn:
        // Only the user's own choice: the model moves the focus itself.
        if (Control* c = controlOf(watched); c && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            Input::focusTaken(*c);
        return false;
    case QEvent::Close:
        if (watched != top_) return false;
        event->ignore();
        Input::closeRequested(window_);
        return true;
    case QEvent::Show:
        if (watched == top_) Input::resolutionChanged(window_, monitorResolution());
        return false;
    case QEvent::ScreenChangeInternal:
        // Moved to another monitor. Qt gives the window its size on the
        // new one after this event: the model lays it out there once that
        // is done, so that its size at the new resolution is set last.
        if (watched == top_) QMetaObject::invokeMethod(this, [this] { reportResolution(); }, Qt::QueuedConnection);
        return false;
    case QEvent::WindowStateChange:
        if (watched == top_ && (top_->windowState() & Qt::WindowMinimized))
            QMetaObject::invokeMethod(this, [this] { Input::minimized(window_); }, Qt::QueuedConnection);
        return false;
    default: return false;
    }
}

// A key press is watched where it first arrives (the focused widget),
// not again as it travels up to its parents. The model answers it
// (Tab, Space, Enter, arrows included): the widgets never see it.
bool QtWindowPeer::keyPress(QObject* watched, QKeyEvent* event) {
    QWidget* focus = QApplication::focusWidget();
    if (watched != (focus && focus->window() == top_ ? focus : top_)) return false;
    std::int16_t shift = shiftStateOf(event->modifiers());
    if (event->key() == Qt::Key_Backtab) shift |= ShiftKey;
    Input::keyPressed(window_, keyOf(event->key()), shift, placeOf(event->nativeScanCode()));
    return true;
}

bool QtWindowPeer::mousePress(QMouseEvent* event) {
    const QPointF p = event->position() + ownPartOffset(*top_);
    const Resolution screen = window_.resolution();
    // Qt stamps the press with the display server's time (X server time,
    // Wayland event time): milliseconds of the steady clock. The X server
    // also tells which of the frames it had drawn then; a Wayland
    // compositor, when it presented each frame on the surface pressed.
    top_->readFrameNews();
    std::optional<SurfaceId> surface;
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        surface = reinterpret_cast<SurfaceId>(surfacePressed(*top_));
    const PressTime made{.made = madeAt(static_cast<std::uint32_t>(event->timestamp()), window_.program().clock().time()),
                         .frameDrawn = frameDrawnAtPress(),
                         .surface = surface};
    Input::mousePressed(window_, buttonOf(event->button()), shiftStateOf(event->modifiers()),
                         static_cast<float>(screen.toTwips(p.x())), static_cast<float>(screen.toTwips(p.y())), made);
    return true;
}

bool QtWindowPeer::mouseRelease(QMouseEvent* event) {
    const QPointF p = event->position() + ownPartOffset(*top_);
    const Resolution screen = window_.resolution();
    Input::mouseReleased(window_, buttonOf(event->button()), static_cast<float>(screen.toTwips(p.x())),
                          static_cast<float>(screen.toTwips(p.y())));
    return true;
}

} // namespace toolkit::qt
