#include "toolkit/peers/qt/x11/focus_keeper.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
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
            lookSoon();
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
            lookSoon();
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
        if (!settle_.isActive()) settle_.start(settleTime);
    }

    // A window mapped or restacked over the window shows at once: look as
    // soon as the events that came with it are handled.
    void lookSoon() {
        if (!settle_.isActive() || settle_.remainingTime() > 0) settle_.start(0);
    }

    static std::int64_t now() { return steadyTime() / NanosecondsPerMs; }

    void look() {
        if (!window_.isVisible()) return;
        const std::vector<::Window> stack = stacking();
        const auto me = std::find(stack.begin(), stack.end(), id_);
        if (me == stack.end()) return; // not on the desktop yet
        const std::vector<DesktopWindow> desktop(stack.begin(), stack.end());
        std::vector<WindowFacts> above;
        for (::Window w : stack)
            if (!places_.contains(w)) places_[w] = placeOf(w);
        for (auto w = me + 1; w != stack.end(); ++w)
            if (const WindowFacts facts = factsOf(*w); facts.width > 0 && facts.height > 0) above.push_back(facts);
        const WindowFacts holder = keyboardHolder();
        const CoverSteps steps = rule_.look({.holder = holder, .desktop = desktop, .above = above, .now = now()});
        if (steps.stepUnder) {
            // Its switcher's keys reach us through that window from now on.
            XSelectInput(display_, steps.stepUnder, FocusChangeMask);
            XWindowChanges under{};
            under.sibling = steps.stepUnder;
            under.stack_mode = Below;
            XConfigureWindow(display_, id_, CWSibling | CWStackMode, &under);
        }
        leaveOpen(steps.openOver);
        if (steps.raise) XRaiseWindow(display_, id_);
        if (steps.takeKeyboard) XSetInputFocus(display_, id_, RevertToParent, CurrentTime);
        XFlush(display_);
        if (rule_.settled())
            recheck_.stop();
        else if (!recheck_.isActive())
            recheck_.start();
    }

    // The top-level window that has the keyboard, if any.
    WindowFacts keyboardHolder() const {
        ::Window focus = None;
        int revert = 0;
        XGetInputFocus(display_, &focus, &revert);
        if (focus == None || focus == PointerRoot || focus == root_) return {};
        const ::Window top = topLevelOf(focus);
        return top == id_ ? WindowFacts{.id = id_} : factsOf(top);
    }

    // Leaves the place of top-level window `w` open in the window, where it
    // is now (None: covers it all).
    void leaveOpen(::Window w) {
        QRect place;
        XWindowAttributes a{}, me{};
        if (w != None && XGetWindowAttributes(display_, w, &a) && XGetWindowAttributes(display_, id_, &me))
            place = QRect(a.x - me.x, a.y - me.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width);
        if (place == open_) return;
        open_ = place;
        XShapeCombineMask(display_, id_, ShapeBounding, 0, 0, None, ShapeSet);
        if (place.isEmpty()) return;
        XRectangle r{static_cast<short>(place.x()), static_cast<short>(place.y()),
                     static_cast<unsigned short>(place.width()), static_cast<unsigned short>(place.height())};
        XShapeCombineRectangles(display_, id_, ShapeBounding, 0, 0, &r, 1, ShapeSubtract, Unsorted);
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

    // What a top-level window says of itself: its own properties, or its
    // client's where a window manager framed it. Its part of the screen is
    // empty unless it is mapped, drawn and on the desktop.
    WindowFacts factsOf(::Window top) const {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(display_, top, &a)) return {.id = top};
        const ::Window client = clientOf(top, 3);
        const ::Window says = client != None ? client : top;
        WindowFacts facts{.id = top,
                          .types = typesOf(says),
                          .reservesEdge = hasProperty(says, strutPartial_) || hasProperty(says, strut_),
                          .placesItself = a.override_redirect != False,
                          .managed = client != None};
        if (a.map_state == IsViewable && a.c_class == InputOutput) {
            const QRect shown = QRect(a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width) & screen();
            facts.width = shown.width();
            facts.height = shown.height();
        }
        return facts;
    }

    // The window in `w`'s tree, `depth` levels down at most, that a window
    // manager manages as its client (marked with WM_STATE).
    ::Window clientOf(::Window w, int depth) const {
        if (hasProperty(w, wmState_)) return w;
        if (depth == 0) return None;
        ::Window root = None, parent = None, *children = nullptr, found = None;
        unsigned int count = 0;
        if (!XQueryTree(display_, w, &root, &parent, &children, &count)) return None;
        for (unsigned int i = 0; i < count && found == None; ++i) found = clientOf(children[i], depth - 1);
        if (children) XFree(children);
        return found;
    }

    std::uint16_t typesOf(::Window w) const {
        std::uint16_t types = 0;
        for (Atom t : atoms(w, windowType_))
            for (const auto& [atom, type] : types_)
                if (t == atom) types |= type;
        return types;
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

    QRect screen() const {
        XWindowAttributes r{};
        XGetWindowAttributes(display_, root_, &r);
        return QRect(0, 0, r.width, r.height);
    }

    QWidget& window_;
    Display* display_;
    ::Window root_;
    ::Window id_;
    // How long after the keyboard moved the window manager may still be
    // moving it on (a window closed, and it gives another the keyboard).
    static constexpr int settleTime = 30;
    QTimer settle_;
    QTimer recheck_;
    std::map<::Window, QRect> places_;
    QRect open_; // the place left open in the window
    CoverFocus rule_{static_cast<DesktopWindow>(id_)};
    const Atom currentDesktop_ = XInternAtom(display_, "_NET_CURRENT_DESKTOP", False);
    const Atom showingDesktop_ = XInternAtom(display_, "_NET_SHOWING_DESKTOP", False);
    const Atom wmState_ = XInternAtom(display_, "WM_STATE", False);
    const Atom windowType_ = XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False);
    const Atom strut_ = XInternAtom(display_, "_NET_WM_STRUT", False);
    const Atom strutPartial_ = XInternAtom(display_, "_NET_WM_STRUT_PARTIAL", False);
    const std::vector<std::pair<Atom, WindowType>> types_ = {
        {XInternAtom(display_, "_NET_WM_WINDOW_TYPE_NORMAL", False), NormalWindow},
        {XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DIALOG", False), DialogWindow},
        {XInternAtom(display_, "_NET_WM_WINDOW_TYPE_UTILITY", False), UtilityWindow},
        {XInternAtom(display_, "_NET_WM_WINDOW_TYPE_TOOLBAR", False), ToolbarWindow},
        {XInternAtom(display_, "_NET_WM_WINDOW_TYPE_MENU", False), MenuWindow},
        {XInternAtom(display_, "_NET_WM_WINDOW_TYPE_SPLASH", False), SplashWindow},
        {XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DOCK", False), DockWindow},
        {XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DESKTOP", False), DesktopBackground},
        {XInternAtom(display_, "_NET_WM_WINDOW_TYPE_NOTIFICATION", False), NotificationWindow},
        {XInternAtom(display_, "_NET_WM_WINDOW_TYPE_TOOLTIP", False), TooltipWindow},
        {XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", False), MenuWindow},
        {XInternAtom(display_, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False), MenuWindow},
    };
};

} // namespace

void keepFocusAndCover(QWidget& window) {
    Display* d = x11Display();
    if (!d || window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    new FocusKeeper(window, d);
}

} // namespace toolkit::qt
