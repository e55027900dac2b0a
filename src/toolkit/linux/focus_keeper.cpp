#include "toolkit/linux/focus_keeper.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include "toolkit/linux/x11.h"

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
        // its own windows: look now and then as well.
        connect(&recheck_, &QTimer::timeout, this, &FocusKeeper::look);
        recheck_.start(500);
        qApp->installNativeEventFilter(this);
        look();
    }

    ~FocusKeeper() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        switch (e->response_type & 0x7f) {
        case XCB_FOCUS_OUT:
        case XCB_MAP_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case XCB_DESTROY_NOTIFY:
        case XCB_CONFIGURE_NOTIFY:
        case XCB_PROPERTY_NOTIFY:
            if (!settle_.isActive()) settle_.start();
            break;
        default: break;
        }
        return false;
    }

private:
    void look() {
        if (!window_.isVisible()) return;
        ::Window focus = None;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        const ::Window holder = focus == None || focus == PointerRoot || focus == root_ ? None : topLevelOf(focus);
        const std::vector<::Window> stack = stacking();
        const auto place = [&stack](::Window w) { return std::find(stack.begin(), stack.end(), w) - stack.begin(); };
        const auto me = place(id_);
        if (me == static_cast<std::ptrdiff_t>(stack.size())) return; // not on the desktop yet
        if (holder != id_ && shows(holder) && isApplication(focus)) {
            // The window that has the keyboard lies over the lock, where
            // the user can see what they type into. Some window managers
            // keep their windows under one they do not manage: the lock
            // steps under the window once, and does not fight them.
            if (me > place(holder) && steppedUnder_ != holder) {
                steppedUnder_ = holder;
                XWindowChanges under{};
                under.sibling = holder;
                under.stack_mode = Below;
                XConfigureWindow(display_, id_, CWSibling | CWStackMode, &under);
                XFlush(display_);
            }
            return;
        }
        steppedUnder_ = None;
        if (std::any_of(stack.begin() + me + 1, stack.end(), [this](::Window w) { return !onScreen(w).isEmpty(); }))
            XRaiseWindow(display_, id_);
        if (holder != id_) XSetInputFocus(display_, id_, RevertToParent, CurrentTime);
        XFlush(display_);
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
    ::Window steppedUnder_ = None;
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
