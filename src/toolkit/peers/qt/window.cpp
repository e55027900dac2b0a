#include "toolkit/peers/qt/window.h"

#include <QGuiApplication>
#include <QScreen>

#include "toolkit/peers/qt/cover.h"
#include "toolkit/peers/qt/x11/server.h"
#include "toolkit/peers/qt/accessible.h"
#include "toolkit/peers/qt/fonts.h"
#include "toolkit/peers/qt/pictures.h"
#include "toolkit/peers/qt/screen.h"
#include "toolkit/contract/input.h"

namespace toolkit::qt {

QtWindowPeer::QtWindowPeer(Window& window, PictureCache& pictures, Lettering& lettering,
                           const std::function<void(const FramePace&)>& paced)
    : window_(window), pictures_(pictures), lettering_(lettering), drawing_(window, lettering),
      top_(new FormWidget(drawing_, [this] { return resolution(); })) {
    buildWindow();
    for (auto& c : window.controls()) buildControl(*c);
    for (auto& c : window.controls()) update(*c);
    for (QWidget* w : top_->findChildren<QWidget*>()) w->installEventFilter(this);
    top_->installEventFilter(this);
    top_->whenFrameCalled([this] { Input::shield(window_.program(), [this] { Input::frameCalled(window_); }); });
    top_->whenPaced(paced);
    watchScreens(*this, [this] { Input::screenChanged(window_); });
    exposeToScreenReaders(*this, *top_, window_, [this](const Control& c) { return widget(c); });
}

QtWindowPeer::~QtWindowPeer() {
    top_->forget();
    top_->hide();
    top_->deleteLater();
}


void QtWindowPeer::controlChanged(Control& control, ControlProp prop) {
    apply(control, prop);
    announceChange(*top_, control, prop);
}

void QtWindowPeer::show(Control* focus) {
    placeWindow();
    Input::showsFramesLate(window_, screenLag());
    if (window_.maximized())
        coverDesktop(*top_);
    else
        top_->show();
    top_->raise();
    top_->activateWindow();
    focusChanged(focus);
}

void QtWindowPeer::hide() { top_->hide(); }

void QtWindowPeer::present(std::span<const Area> region) { top_->present(region); }

// The resolution of the monitor the window is on.
Resolution QtWindowPeer::resolution() const {
    const QScreen* s = top_->screen();
    return s ? Resolution(s->logicalDotsPerInchX()) : qt::resolution();
}

void QtWindowPeer::focusChanged(Control* focus) {
    QWidget* w = focus ? widget(*focus) : nullptr;
    (w ? w : top_)->setFocus(Qt::TabFocusReason);
}

void QtWindowPeer::buildWindow() {
    const WindowSettings& s = window_.settings();
    Qt::WindowFlags flags = Qt::Window;
    if (s.border == BorderStyle::None) flags |= Qt::FramelessWindowHint;
    if (window_.maximized()) flags |= coverFlags();
    top_->setWindowFlags(flags);
    top_->setWindowTitle(QString::fromStdString(s.caption));
    if (s.icon) top_->setWindowIcon(pictures_.icon(*s.icon));
    // The surface is drawn whole from the model: Qt fills nothing first.
    top_->setAttribute(Qt::WA_OpaquePaintEvent);
    top_->setAutoFillBackground(false);
    QPalette palette = top_->palette();
    palette.setColor(QPalette::Window, toQColor(s.backColor));
    top_->setPalette(palette);
    top_->setFont(toQFont(lettering_.face(s.font, resolution())));
    placeWindow();
    if (!s.showInTaskbar) keepOffTaskbar(*top_);
    applyCursor();
    nameWindow(*top_);
}

void QtWindowPeer::placeWindow() {
    top_->setGeometry(toQRect(resolution().toPixels(window_.clientArea())).translated(desktopOrigin()));
    if (window_.maximized() && top_->isVisible()) spanAllMonitors(*top_);
}

void QtWindowPeer::applyCursor() {
    // The cursor's picture at the window's resolution, in device pixels.
    const double ratio = top_->devicePixelRatioF();
    const CursorShape shape = drawing_.cursor(Resolution(resolution().dpi() * ratio));
    if (shape.image)
        top_->setCursor(toQCursor(shape, ratio));
    else
        top_->unsetCursor();
}

std::unique_ptr<WindowPeer> QtPeerFactory::createPeer(Window& window) {
    return std::make_unique<QtWindowPeer>(window, pictures_, lettering_, paced_);
}

} // namespace toolkit::qt
