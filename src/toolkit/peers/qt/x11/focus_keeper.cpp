#include "toolkit/peers/qt/x11/focus_keeper.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QObject>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

// Before Xlib, whose macros clash with the model's names.
#include "toolkit/contract/input.h"
#include "toolkit/model/alarm.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <xcb/xcb.h>

#include "toolkit/presentation/cover_focus.h"
#include "toolkit/peers/qt/x11/server.h"
#include "toolkit/presentation/timing.h"

namespace toolkit::qt {

namespace {

constexpr const char* name = "mirufea-focus-keeper";

// The atoms the keeper reads, by their place in atomNames.
enum AtomName : std::size_t {
    CurrentDesktop,
    ShowingDesktop,
    WmState,
    WmWindowType,
    Strut,
    StrutPartial,
    TypeNormal,
    TypeDialog,
    TypeUtility,
    TypeToolbar,
    TypeMenu,
    TypeSplash,
    TypeDock,
    TypeDesktop,
    TypeNotification,
    TypeTooltip,
    TypeDropdownMenu,
    TypePopupMenu,
    AtomCount
};
constexpr std::array<const char*, AtomCount> atomNames = {
    "_NET_CURRENT_DESKTOP",          "_NET_SHOWING_DESKTOP",         "WM_STATE",
    "_NET_WM_WINDOW_TYPE",           "_NET_WM_STRUT",                "_NET_WM_STRUT_PARTIAL",
    "_NET_WM_WINDOW_TYPE_NORMAL",    "_NET_WM_WINDOW_TYPE_DIALOG",   "_NET_WM_WINDOW_TYPE_UTILITY",
    "_NET_WM_WINDOW_TYPE_TOOLBAR",   "_NET_WM_WINDOW_TYPE_MENU",     "_NET_WM_WINDOW_TYPE_SPLASH",
    "_NET_WM_WINDOW_TYPE_DOCK",      "_NET_WM_WINDOW_TYPE_DESKTOP",  "_NET_WM_WINDOW_TYPE_NOTIFICATION",
    "_NET_WM_WINDOW_TYPE_TOOLTIP",   "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", "_NET_WM_WINDOW_TYPE_POPUP_MENU",
};

// What each window type atom means to CoverFocus.
struct KnownType {
    AtomName name;
    WindowType type;
};
constexpr KnownType knownTypes[] = {
    {TypeNormal, NormalWindow},     {TypeDialog, DialogWindow},           {TypeUtility, UtilityWindow},
    {TypeToolbar, ToolbarWindow},   {TypeMenu, MenuWindow},               {TypeSplash, SplashWindow},
    {TypeDock, DockWindow},         {TypeDesktop, DesktopBackground},     {TypeNotification, NotificationWindow},
    {TypeTooltip, TooltipWindow},   {TypeDropdownMenu, MenuWindow},       {TypePopupMenu, MenuWindow},
};

// Watches the desktop's top-level windows, the root window's properties
// (active window, workspace, "show desktop") and the window's own focus,
// and after any change looks again, once things have settled.
class FocusKeeper final : public QObject, public QAbstractNativeEventFilter {
public:
    FocusKeeper(QWidget& window, Display* display, Program& program)
        : QObject(&window), window_(window), display_(display), program_(program), root_(DefaultRootWindow(display)),
          id_(static_cast<::Window>(window.winId())), atoms_(internAtoms()),
          wake_(program, [this] { Input::shield(program_, [this] { woken(); }); }) {
        setObjectName(name);
        XWindowAttributes a{};
        XGetWindowAttributes(display_, root_, &a);
        // Added to what Qt already watches on the root window.
        XSelectInput(display_, root_, a.your_event_mask | SubstructureNotifyMask | PropertyChangeMask);
        XFlush(display_);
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
                rule_.keyboardGrabbed(nowMs());
            if (f->mode == XCB_NOTIFY_MODE_UNGRAB && (e->response_type & 0x7f) == XCB_FOCUS_IN)
                rule_.keyboardReleased(nowMs());
            settle();
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            if (p->window == root_ && (p->atom == atom(CurrentDesktop) || p->atom == atom(ShowingDesktop)))
                rule_.desktopMoved();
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
    // The keyboard moved, or something that may move it next changed.
    void settle() {
        looks_.keyboardMoved(now());
        arm();
    }

    // A window mapped or restacked over the window shows at once.
    void lookSoon() {
        looks_.windowShown(now());
        arm();
    }

    // The program's clock wakes the keeper for the next look the rule asks for.
    void arm() { wake_.setAt(looks_.next()); }
    void woken() {
        if (looks_.due(now())) return look();
        arm();
    }

    Nanoseconds now() const { return program_.clock().time(); }
    // CoverFocus counts in milliseconds of the same clock.
    std::int64_t nowMs() const { return now() / NanosecondsPerMs; }

    void look() {
        const Nanoseconds started = now();
        looks_.looked(started, lookOnce());
        arm();
    }

    // Looks at the desktop and carries out the rule's steps; true if the
    // window then holds the keyboard with nothing over it.
    bool lookOnce() {
        if (!window_.isVisible()) return false;
        const std::vector<::Window> stack = stacking();
        const auto me = std::find(stack.begin(), stack.end(), id_);
        if (me == stack.end()) return false; // not on the desktop yet
        const std::vector<DesktopWindow> desktop(stack.begin(), stack.end());
        std::vector<WindowFacts> above;
        for (::Window w : stack)
            if (!places_.contains(w)) places_[w] = placeOf(w);
        for (auto w = me + 1; w != stack.end(); ++w)
            if (const WindowFacts facts = factsOf(*w); facts.width > 0 && facts.height > 0) above.push_back(facts);
        const WindowFacts holder = keyboardHolder();
        const CoverSteps steps = rule_.look({.holder = holder, .desktop = desktop, .above = above, .now = nowMs()});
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
        return rule_.settled();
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
                          .reservesEdge = hasProperty(says, atom(StrutPartial)) || hasProperty(says, atom(Strut)),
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
        if (hasProperty(w, atom(WmState))) return w;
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
        for (Atom t : atomsOf(w, atom(WmWindowType)))
            for (const KnownType& known : knownTypes)
                if (t == atom(known.name)) types |= known.type;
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

    std::vector<Atom> atomsOf(::Window w, Atom property) const {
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

    // Every atom the keeper reads, asked for in one round trip.
    std::vector<Atom> internAtoms() const {
        xcb_connection_t* c = x11Connection();
        std::vector<xcb_intern_atom_cookie_t> asked;
        for (const char* n : atomNames) asked.push_back(xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(n)), n));
        std::vector<Atom> got;
        for (xcb_intern_atom_cookie_t cookie : asked) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
            got.push_back(reply ? reply->atom : None);
            std::free(reply);
        }
        return got;
    }

    Atom atom(AtomName n) const { return atoms_[n]; }

    QWidget& window_;
    Display* display_;
    Program& program_;
    ::Window root_;
    ::Window id_;
    const std::vector<Atom> atoms_;
    timing::KeeperLooks looks_;
    Alarm wake_;
    std::map<::Window, QRect> places_;
    QRect open_; // the place left open in the window
    CoverFocus rule_{static_cast<DesktopWindow>(id_)};
};

} // namespace

void keepFocusAndCover(QWidget& window, Program& program) {
    Display* d = x11Display();
    if (!d || window.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    new FocusKeeper(window, d, program);
}

} // namespace toolkit::qt
