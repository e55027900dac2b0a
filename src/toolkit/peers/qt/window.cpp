#include "toolkit/peers/qt/window.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include "toolkit/peers/qt/cover.h"
#include "toolkit/peers/qt/x11/server.h"
#include "toolkit/peers/qt/accessible.h"
#include "toolkit/peers/qt/fonts.h"
#include "toolkit/peers/qt/pictures.h"
#include "toolkit/peers/qt/screen.h"
#include "toolkit/contract/input.h"

namespace toolkit::qt {

QtWindowPeer::QtWindowPeer(Window& window, Lettering& lettering, const std::function<void(const FramePace&)>& paced)
    : window_(window), lettering_(lettering), drawing_(window, lettering),
      top_(new FormWidget(drawing_, [this] { return window_.resolution(); }, window.program().clock())) {
    buildWindow();
    for (auto& c : window.controls()) buildControl(*c);
    for (auto& c : window.controls()) update(*c);
    for (QWidget* w : top_->findChildren<QWidget*>()) w->installEventFilter(this);
    top_->installEventFilter(this);
    top_->whenFrameCalled([this] { Input::shield(window_.program(), [this] { Input::frameCalled(window_); }); });
    top_->whenFramesTold([this](std::uintptr_t surface) { return Input::frameAwaited(window_, surface); },
                         [this](const FrameNews& news) {
                             Input::shield(window_.program(), [&] {
                                 if (news.presented)
                                     Input::framePresented(window_, news.surface, news.frame, *news.presented);
                                 else
                                     Input::frameDiscarded(window_, news.surface, news.frame);
                             });
                         });
    top_->whenPaced(paced);
    watchScreens(*this, [this] {
        reportResolution();
        Input::screenChanged(window_);
    });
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
    if (window_.maximized())
        coverDesktop(*top_, window_.program());
    else
        top_->show();
    top_->raise();
    top_->activateWindow();
    focusChanged(focus);
    // Asked once the window is on its way: the server maps it meanwhile.
    Input::showsFramesLate(window_, screenLag());
}

void QtWindowPeer::hide() { top_->hide(); }

void QtWindowPeer::present(std::span<const Area> region) { top_->present(region); }

void QtWindowPeer::reportResolution() {
    Input::shield(window_.program(), [this] { Input::resolutionChanged(window_, monitorResolution()); });
}

void QtWindowPeer::resolutionChanged() {
    top_->setFont(toQFont(lettering_.face(window_.font(), window_.resolution())));
    for (auto& c : window_.controls()) {
        apply(*c, ControlProp::Font);
        apply(*c, ControlProp::Left);
    }
    const QRect place = toQRect(window_.resolution().toPixels(window_.clientArea()));
    if (top_->isVisible() && !window_.maximized())
        top_->resize(place.size());
    else
        placeWindow();
    applyIcon();
    applyCursor();
    top_->update();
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
    applyIcon();
    // The surface is drawn whole from the model: Qt fills nothing first.
    top_->setAttribute(Qt::WA_OpaquePaintEvent);
    top_->setAutoFillBackground(false);
    QPalette palette = top_->palette();
    palette.setColor(QPalette::Window, toQColor(s.backColor));
    top_->setPalette(palette);
    top_->setFont(toQFont(lettering_.face(s.font, window_.resolution())));
    placeWindow();
    if (!s.showInTaskbar) keepOffTaskbar(*top_);
    applyCursor();
    nameWindow(*top_);
}

void QtWindowPeer::placeWindow() {
    top_->setGeometry(toQRect(window_.resolution().toPixels(window_.clientArea())).translated(desktopOrigin()));
    if (window_.maximized() && top_->isVisible()) spanAllMonitors(*top_);
}

void QtWindowPeer::applyCursor() {
    // The cursor's picture at the window's resolution, in device pixels.
    const CursorShape shape = drawing_.cursor(window_.resolution());
    if (shape.image)
        top_->setCursor(toQCursor(shape, window_.resolution().deviceRatio()));
    else
        top_->unsetCursor();
}

void QtWindowPeer::applyIcon() {
    QIcon icon;
    for (IconSize size : {IconSize::Large, IconSize::Small})
        if (const Image* image = drawing_.icon(size, window_.resolution())) icon.addPixmap(toQPixmap(*image));
    top_->setWindowIcon(icon);
}

std::unique_ptr<WindowPeer> QtPeerFactory::createPeer(Window& window) {
    return std::make_unique<QtWindowPeer>(window, lettering_, paced_);
}

} // namespace toolkit::qt
