#include "toolkit/qt/window.h"

#include <QGuiApplication>
#include <QScreen>

#include "toolkit/linux/cover.h"
#include "toolkit/linux/x11.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/screen.h"

namespace toolkit::qt {

QtWindowPeer::QtWindowPeer(Window& window, PictureCache& pictures, PaintCounts& counts)
    : window_(window), pictures_(pictures), top_(new FormWidget(counts)) {
    buildWindow();
    for (auto& c : window.controls()) buildControl(*c);
    // Drawn by the window in the model's order, before any label.
    for (Control* c : window.surfaceOrder())
        if (c->kind() == ControlKind::Image) images_[c] = top_->addImage();
    for (auto& c : window.controls()) update(*c);
    for (QWidget* w : top_->findChildren<QWidget*>()) w->installEventFilter(this);
    top_->installEventFilter(this);
    watchScreens(*this, [this] { window_.screenChanged(); });
}

QtWindowPeer::~QtWindowPeer() {
    top_->hide();
    top_->deleteLater();
}


void QtWindowPeer::windowChanged(WindowProp prop) {
    switch (prop) {
    case WindowProp::MousePointer:
    case WindowProp::MouseIcon: applyCursor(); break;
    case WindowProp::Placement: placeWindow(); break;
    default: break;
    }
}

void QtWindowPeer::controlChanged(Control& control, ControlProp prop) { apply(control, prop); }

void QtWindowPeer::show(Control* focus) {
    placeWindow();
    window_.showsFramesLate(screenLag());
    if (window_.maximized())
        coverDesktop(*top_);
    else
        top_->show();
    top_->raise();
    top_->activateWindow();
    focusChanged(focus);
}

void QtWindowPeer::hide() { top_->hide(); }

void QtWindowPeer::present(std::span<const Area> region) {
    for (auto& [c, image] : images_) {
        const std::optional<Area> shown = window_.presentation().shown(*c);
        top_->placeImage(image, shown ? toQRect(resolution().toPixels(*shown)) : QRect());
    }
    top_->present(region);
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
    paintBackground(top_, s.backColor);
    paintText(top_, s.foreColor);
    top_->setFont(toQFont(s.font));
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
    if (const Picture* picture = window_.cursorPicture())
        top_->setCursor(pictures_.cursor(*picture, top_->devicePixelRatioF()));
    else
        top_->unsetCursor();
}

std::unique_ptr<WindowPeer> QtPeerFactory::createPeer(Window& window) {
    return std::make_unique<QtWindowPeer>(window, pictures_, counts_);
}

} // namespace toolkit::qt
