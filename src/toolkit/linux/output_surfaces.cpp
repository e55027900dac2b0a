#include "toolkit/linux/output_surfaces.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "toolkit/qt/screen.h"

namespace toolkit::qt {

namespace {

constexpr const char* name = "mirufea-output-surfaces";
constexpr const char* drawerName = "mirufea-configure-drawer";

// The surfaces are children of the window with windows of their own, so
// they go when it goes. Keys typed and presses made on a surface are the
// window's: they are handed on, presses at the window's own coordinates.
class OutputSurfaces final : public QObject {
public:
    explicit OutputSurfaces(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(name);
        watchScreens(*this, [this] { QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection); });
        rebuild();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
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
            const QPointF at = m->position() + QPointF(surface->geometry().topLeft() - window_.geometry().topLeft());
            QMouseEvent moved(m->type(), at, window_.mapToGlobal(at), m->button(), m->buttons(), m->modifiers());
            QCoreApplication::sendEvent(&window_, &moved);
            return true;
        }
        default: return false;
        }
    }

private:
    void rebuild() {
        for (auto& s : surfaces_) delete s;
        surfaces_.clear();
        const QScreen* own = window_.screen();
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (QScreen* screen : screens) {
            if (screen == own) continue;
            auto* s = new QWidget(&window_, Qt::Window | Qt::FramelessWindowHint);
            s->setPalette(window_.palette());
            s->setAutoFillBackground(true);
            s->setCursor(window_.cursor());
            s->setWindowTitle(window_.windowTitle());
            s->setGeometry(screen->geometry());
            s->winId();
            s->windowHandle()->setScreen(screen);
            s->installEventFilter(this);
            s->showFullScreen();
            drawAfterEachConfigure(*s);
            surfaces_.emplace_back(s);
        }
    }

    QWidget& window_;
    std::vector<QPointer<QWidget>> surfaces_;
};

// Watches a window's native window for the end of each configure.
class ConfigureDrawer final : public QObject {
public:
    ConfigureDrawer(QWidget& surface, QWindow& window) : QObject(&window), surface_(&surface) {
        setObjectName(drawerName);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose || event->type() == QEvent::WindowStateChange)
            QMetaObject::invokeMethod(this, [this] { if (surface_) surface_->update(); }, Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> surface_;
};

} // namespace

void drawAfterEachConfigure(QWidget& surface) {
    // A compositor applies a new state (full screen on its output) only
    // with a buffer committed after it: one drawn before it may stay the
    // only one, and the output stays bare. Qt draws again only when the
    // size changed: draw again after every configure (each ends in an
    // expose of the window).
    QWindow* w = surface.windowHandle();
    if (!w || w->findChild<QObject*>(drawerName, Qt::FindDirectChildrenOnly)) return;
    new ConfigureDrawer(surface, *w);
}

void coverOtherOutputs(QWidget& window) {
    if (!window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) new OutputSurfaces(window);
}

} // namespace toolkit::qt
