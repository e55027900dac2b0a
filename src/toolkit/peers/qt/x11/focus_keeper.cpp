#include "toolkit/peers/qt/x11/focus_keeper.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <map>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include "toolkit/presentation/cover_focus.h"
#include "toolkit/peers/qt/clock.h"
#include "toolkit/peers/qt/x11/server.h"

namespace toolkit::qt {

namespace {

constexpr const char* name = "mirufea-focus-keeper";

// Watches the desktop's top-level windows, the root window's properties
// (active window, workspace, "show desktop") and the window's own focus,
// and after any change looks again, once things have settled.
class FocusKeeper final : public QObject, public QAbstractNativeEventFilter {
public:
    FocusKeeper(QWidget& window, Display* display)
        : QObject(&window), window_(window), display_(display), root_(DefaultRootWindow(display)),
          id_(static_cast<::Window>(window.winId())) {
        setObjectName(name);
        XWindowAttributes a{};
        XGetWindowAttributes(display_, root_, &a);
        // Added to what Qt already watches on the root window.
        XSelectInput(display_, root_, a.your_event_mask | SubstructureNotifyMask | PropertyChangeMask);
        XFlush(display_);
        settle_.setSingleShot(true);
        settle_.setInterval(30);
        connect(&settle_, &QTimer::timeout, this, &FocusKeeper::look);
        // Not every window manager says when it moves the focus between
        // its own windows: look now and then as well, unless the window
        // holds the keyboard with nothing over it.
        recheck_.setInterval(500);
        connect(&recheck_, &QTimer::timeout, this, &FocusKeeper::look);
        recheck_.start();
        qApp->installNativeEventFilter(this);
        window_.installEventFilter(this);
        look();
    }

    ~FocusKeeper() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        switch (e->response_type & 0x7f) {
        case XCB_FOCUS_IN:
        case XCB_FOCUS_OUT: {
            // The window manager's keys (its switcher) hold the keyboard
            // from the focused window while the user picks.
            const auto* f = reinterpret_cast<const xcb_focus_in_event_t*>(e);
            if (f->mode == XCB_NOTIFY_MODE_GRAB && (e->response_type & 0x7f) == XCB_FOCUS_OUT)
                rule_.keyboardGrabbed(now());
            if (f->mode == XCB_NOTIFY_MODE_UNGRAB && (e->response_type & 0x7f) == XCB_FOCUS_IN)
                rule_.keyboardReleased(now());
            settle();
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            if (p->window == root_ && (p->atom == currentDesktop_ || p->atom == showingDesktop_)) rule_.desktopMoved();
            settle();
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* m = reinterpret_cast<const xcb_map_notify_event_t*>(e);
            if (m->event == root_) rule_.rearranged(m->window);
            settle();
            break;
        }
        case XCB_DESTROY_NOTIFY:
            places_.erase(reinterpret_cast<const xcb_destroy_notify_event_t*>(e)->window);
            settle();
            break;
        case XCB_UNMAP_NOTIFY: settle(); break;
        case XCB_CONFIGURE_NOTIFY: {
            const auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
            if (c->event == root_) placed(c->window, QRect(c->x, c->y, c->width, c->height));
            settle();
            break;
        }
        default: break;
        }
        return false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            rule_.pressed();
            look();
        }
        return false;
    }

private:
    void settle() {
        if (!settle_.isActive()) settle_.start();
    }

    static std::int64_t now() { return steadyTime() / NanosecondsPerMs; }

    void look() {
        if (!window_.isVisible()) return;
        const std::vector<::Window> stack = stacking();
        const auto me = std::find(stack.begin(), stack.end(), id_);
        if (me == stack.end()) return; // not on the desktop yet
        std::vector<DesktopWindow> desktop(stack.begin(), stack.end()), above;
        for (::Window w : stack)
            if (!places_.contains(w)) places_[w] = placeOf(w);
        for (auto w = me + 1; w != stack.end(); ++w)
            if (!onScreen(*w).isEmpty()) above.push_back(*w);
        const ::Window holder = keyboardHolder();
        const CoverSteps steps = rule_.look({.holder = holder, .desktop = desktop, .above = above, .now = now()});
        if (steps.stepUnder) {
            // Its switcher's keys reach us through that window from now on.
            XSelectInput(display_, holder, FocusChangeMask);
            XWindowChanges under{};
            under.sibling = steps.stepUnder;
            under.stack_mode = Below;
            XConfigureWindow(display_, id_, CWSibling | CWStackMode, &under);
        }
        if (steps.raise) XRaiseWindow(display_, id_);
        if (steps.takeKeyboard) XSetInputFocus(display_, id_, RevertToParent, CurrentTime);
        XFlush(display_);
        if (rule_.settled())
            recheck_.stop();
        else if (!recheck_.isActive())
            recheck_.start();
    }

    // The top-level window that has the keyboard: the lock, an
    // application's window on screen, or None (nobody, a panel, the
    // window manager's own).
    ::Window keyboardHolder() const {
        ::Window focus = None;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        if (focus == None || focus == PointerRoot || focus == root_) return None;
        const ::Window top = topLevelOf(focus);
        if (top == id_) return id_;
        return shows(top) && isApplication(focus) ? top : None;
    }

    // The root window's children, bottom to top.
    std::vector<::Window> stacking() const {
        ::Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, root_, &root, &parent, &children, &count)) return {};
        std::vector<::Window> stack(children, children + count);
        if (children) XFree(children);
        return stack;
    }

    // The child of the root window that holds `w`.
    ::Window topLevelOf(::Window w) const {
        for (::Window parent = parentOf(w); parent != root_ && parent != None; parent = parentOf(w)) w = parent;
        return w;
    }

    // Whether a top-level window is on screen as a window one could type
    // into: mapped, drawn, and more than a pixel in size on the desktop.
    // Window managers park the focus on their own unmapped, input-only or
    // off-screen windows when they leave nothing focused.
    bool shows(::Window w) const { return w != None && onScreen(w).width() > 1 && onScreen(w).height() > 1; }

    // Whether the window belongs to a window the window manager manages as
    // an application's (it marks those with WM_STATE), not to a panel, the
    // desktop, or the window manager itself.
    bool isApplication(::Window w) const {
        for (; w != None && w != root_; w = parentOf(w)) {
            if (!hasProperty(w, wmState_)) continue;
            const std::vector<Atom> types = atoms(w, windowType_);
            return std::none_of(types.begin(), types.end(), [this](Atom t) { return t == dock_ || t == desktop_; });
        }
        return false;
    }

    ::Window parentOf(::Window w) const {
        ::Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, w, &root, &parent, &children, &count)) return None;
        if (children) XFree(children);
        return parent;
    }

    bool hasProperty(::Window w, Atom property) const {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool found = XGetWindowProperty(display_, w, property, 0, 0, False, AnyPropertyType, &type, &format,
                                              &count, &after, &data) == Success &&
                           type != None;
        if (data) XFree(data);
        return found;
    }

    std::vector<Atom> atoms(::Window w, Atom property) const {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<Atom> list;
        if (XGetWindowProperty(display_, w, property, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
                Success &&
            data && format == 32) {
            const auto* a = reinterpret_cast<const Atom*>(data);
            list.assign(a, a + count);
        }
        if (data) XFree(data);
        return list;
    }

    // A window's place as the window manager last set it; a restacking
    // alone leaves it.
    void placed(::Window w, const QRect& place) {
        const auto known = places_.find(w);
        if (known != places_.end() && known->second != place) rule_.rearranged(w);
        places_[w] = place;
    }

    QRect placeOf(::Window w) const {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(display_, w, &a)) return {};
        return QRect(a.x, a.y, a.width, a.height);
    }

    QRect onScreen(::Window w) const {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(display_, w, &a) || a.map_state != IsViewable || a.c_class != InputOutput)
            return {};
        XWindowAttributes r{};
        XGetWindowAttributes(display_, root_, &r);
        return QRect(a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width) &
               QRect(0, 0, r.width, r.height);
    }

    QWidget& window_;
    Display* display_;
    ::Window root_;
    ::Window id_;
    QTimer settle_;
    QTimer recheck_;
    std::map<::Window, QRect> places_;
    CoverFocus rule_{static_cast<DesktopWindow>(id_)};
    const Atom currentDesktop_ = XInternAtom(display_, "_NET_CURRENT_DESKTOP", False);
    const Atom showingDesktop_ = XInternAtom(display_, "_NET_SHOWING_DESKTOP", False);
    const Atom wmState_ = XInternAtom(display_, "WM_STATE", False);
    const Atom windowType_ = XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False);
    const Atom dock_ = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DOCK", False);
    const Atom desktop_ = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
};

} // namespace

void keepFocusAndCover(QWidget& window) {
    Display* d = x11Display();
    if (!d || window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    new FocusKeeper(window, d);
}

} // namespace toolkit::qt
