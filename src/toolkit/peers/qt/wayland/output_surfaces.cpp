#include "toolkit/peers/qt/wayland/output_surfaces.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <algorithm>
#include <vector>

#include "toolkit/contract/input.h"
#include "toolkit/model/alarm.h"
#include "toolkit/peers/qt/screen.h"
#include "toolkit/presentation/timing.h"
#include "xdg-shell-client-protocol.h"

namespace toolkit::qt {

namespace {

constexpr const char* name = "mirufea-output-surfaces";
constexpr const char* drawerName = "mirufea-configure-drawer";

// Where an output's part of a covering window lies in the window's pixels.
QRect partOf(const QScreen* screen) {
    return screen ? screen->geometry().translated(-desktopRect().topLeft()) : QRect();
}

// Asks the compositor again to show the window full screen on the
// output. Qt asks only when the window's state changes, yet when outputs
// come or go mutter may move a full-screen window to another output that
// is still there (the first), leaving its own bare.
void fullScreenAgainOn(QWindow* window, QScreen* screen) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!window || !screen || !native || !(window->windowState() & Qt::WindowFullScreen)) return;
    auto* toplevel = static_cast<xdg_toplevel*>(native->nativeResourceForWindow("xdg_toplevel", window));
    auto* output = static_cast<wl_output*>(native->nativeResourceForScreen("output", screen));
    if (toplevel && output) xdg_toplevel_set_fullscreen(toplevel, output);
}

// The surfaces are windows of their own, made and ended with the window's
// cover. Keys typed and presses made on a surface are the window's: they
// are handed on, presses at the window's own coordinates and with their
// own time. The mouse's picture over a surface is the window's, whenever
// it changes.
class OutputSurfaces final : public QObject {
public:
    ~OutputSurfaces() override {
        for (auto& s : surfaces_) delete s.widget;
    }

    OutputSurfaces(QWidget& window, Program& program)
        : QObject(&window), window_(window), program_(program), own_(window.screen()) {
        setObjectName(name);
        const auto later = [this] { QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection); };
        watchScreens(*this, later);
        window.installEventFilter(this);
        if (QWindow* w = window.windowHandle()) connect(w, &QWindow::screenChanged, this, later);
        rebuild();
    }

    const QScreen* own() const { return own_; }
    // The surface whose press is being handed on; nothing between presses.
    QWindow* handingOn() const { return handingOn_; }

    void parts(std::vector<CoverPart>& all) const {
        const auto scale = [](const QScreen* s) { return s ? s->devicePixelRatio() : 1.0; };
        all.assign(1, {window_.windowHandle(), partOf(own_), scale(own_)});
        for (const Surface& s : surfaces_)
            if (s.widget && s.screen) all.push_back({s.widget->windowHandle(), partOf(s.screen), scale(s.screen)});
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            if (event->type() == QEvent::CursorChange)
                for (auto& s : surfaces_)
                    if (s.widget) s.widget->setCursor(window_.cursor());
            return false;
        }
        auto* surface = qobject_cast<QWidget*>(watched);
        if (!surface) return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            QCoreApplication::sendEvent(&window_, event);
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            const auto* m = static_cast<QMouseEvent*>(event);
            const QPointF at = m->position() + QPointF(partOf(screenOf(*surface)).topLeft() - partOf(own_).topLeft());
            QMouseEvent moved(m->type(), at, window_.mapToGlobal(at), m->button(), m->buttons(), m->modifiers());
            moved.setTimestamp(m->timestamp());
            handingOn_ = surface->windowHandle();
            QCoreApplication::sendEvent(&window_, &moved);
            handingOn_ = nullptr;
            return true;
        }
        default: return false;
        }
    }

private:
    // The output a surface was made for.
    const QScreen* screenOf(const QWidget& surface) const {
        for (const Surface& s : surfaces_)
            if (s.widget == &surface) return s.screen;
        return nullptr;
    }

    // A surface for each output but the window's own; those of outputs
    // still there are kept as they are, so that an output coming or going
    // leaves the others covered.
    // The window's own output is the one it was shown full screen on,
    // until that output goes: Qt's idea of the window's screen follows
    // geometry, and an output just come may lie over it for a moment.
    void rebuild() {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (!own_ || !screens.contains(own_.data())) own_ = window_.screen();
        const QScreen* own = own_;
        std::erase_if(surfaces_, [&](Surface& s) {
            if (s.widget && s.screen && s.screen != own && screens.contains(s.screen.data())) return false;
            delete s.widget;
            return true;
        });
        fullScreenAgainOn(window_.windowHandle(), own_);
        for (Surface& s : surfaces_) fullScreenAgainOn(s.widget->windowHandle(), s.screen);
        for (QScreen* screen : screens) {
            if (screen == own || covered(*screen)) continue;
            surfaces_.push_back({makeSurface(*screen), screen});
        }
    }

    bool covered(const QScreen& screen) const {
        return std::any_of(surfaces_.begin(), surfaces_.end(), [&](const Surface& s) { return s.screen == &screen; });
    }

    QWidget* makeSurface(QScreen& screen) {
        // No parent window: a compositor may float a child window and
        // then not show it full screen on another output.
        auto* s = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
        s->setPalette(window_.palette());
        s->setAutoFillBackground(true);
        s->setCursor(window_.cursor());
        s->setWindowTitle(window_.windowTitle());
        s->setGeometry(screen.geometry());
        s->winId();
        s->windowHandle()->setScreen(&screen);
        s->installEventFilter(this);
        s->showFullScreen();
        drawAfterEachConfigure(*s, program_);
        return s;
    }

    struct Surface {
        QPointer<QWidget> widget;
        QPointer<QScreen> screen;
    };
    QWidget& window_;
    Program& program_;
    QPointer<QScreen> own_;
    std::vector<Surface> surfaces_;
    QWindow* handingOn_ = nullptr;
};

// Draws a window whole again and again for a while after it is shown and
// after each expose or change of state or screen
// (timing::RedrawsAfterConfigure): Qt tells of no configure that leaves
// the window's size and state as they were.
class ConfigureDrawer final : public QObject {
public:
    ConfigureDrawer(QWidget& surface, QWindow& window, Program& program)
        : QObject(&window), surface_(&surface), program_(program),
          wake_(program, [this] { Input::shield(program_, [this] { woken(); }); }) {
        setObjectName(drawerName);
        window.installEventFilter(this);
        connect(&window, &QWindow::screenChanged, this, &ConfigureDrawer::again);
        again();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose || event->type() == QEvent::WindowStateChange) again();
        return false;
    }

private:
    void again() {
        redraws_.configured(program_.clock().time());
        wake_.setAt(redraws_.next());
    }

    void woken() {
        if (redraws_.redrawNow(program_.clock().time()) && surface_) surface_->update();
        wake_.setAt(redraws_.next());
    }

    QPointer<QWidget> surface_;
    Program& program_;
    timing::RedrawsAfterConfigure redraws_;
    Alarm wake_;
};

} // namespace

void drawAfterEachConfigure(QWidget& surface, Program& program) {
    QWindow* w = surface.windowHandle();
    if (!w || w->findChild<QObject*>(drawerName, Qt::FindDirectChildrenOnly)) return;
    new ConfigureDrawer(surface, *w, program);
}

void coverOtherOutputs(QWidget& window, Program& program) {
    if (!coverOf(window)) new OutputSurfaces(window, program);
}

namespace {
const OutputSurfaces* surfacesOf(QWidget& window) { return static_cast<const OutputSurfaces*>(coverOf(window)); }
} // namespace

QObject* coverOf(QWidget& window) { return window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly); }

void coverParts(const QObject* cover, std::vector<CoverPart>& parts) {
    parts.clear();
    if (cover) static_cast<const OutputSurfaces*>(cover)->parts(parts);
}

QWindow* surfacePressed(QWidget& window) {
    const OutputSurfaces* s = surfacesOf(window);
    QWindow* other = s ? s->handingOn() : nullptr;
    return other ? other : window.windowHandle();
}

QPoint ownPartOffset(QWidget& window) {
    const OutputSurfaces* s = surfacesOf(window);
    return s ? partOf(s->own()).topLeft() : QPoint();
}

} // namespace toolkit::qt
