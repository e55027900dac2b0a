/*
 * Answers accessibility clients for a window that draws its own controls, and tells them when a
 * control changes. accessibleObject wraps the client area or one control in a NodeObject and hands
 * it to the client, which then walks the tree through parent, child, focus and hit-test calls,
 * each giving out further NodeObjects. These objects hold pointers but no copied state: the
 * interface methods that read the model first ask alive(), then take a fresh description and look
 * the control up in it. For the client area, parent, state and navigation come from the system's
 * standard object instead. announceChange sends events whose child ids match the order in which
 * get_accChild counts.
 */
#include "toolkit/peers/win32/accessible.h"

#include <oleacc.h>

#include <optional>
#include <string>
#include <vector>

#include "toolkit/accessible/accessible.h"
#include "toolkit/contract/input.h"
#include "toolkit/model/program.h"
#include "toolkit/peers/win32/window.h"

namespace toolkit::win32 {

namespace {

// The switch has no default, so a compiler that checks enumerations can point out a role added
// later without a case here; a value outside the list still gets the client role.
LONG roleOf(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Grouping: return ROLE_SYSTEM_GROUPING;
    case AccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::RadioButton: return ROLE_SYSTEM_RADIOBUTTON;
    case AccessibleRole::Label: return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::Graphic: return ROLE_SYSTEM_GRAPHIC;
    }
    return ROLE_SYSTEM_CLIENT;
}

// Builds the bit set from independent flags, the first two inverted: a bit is set where the node
// is not showing or not enabled. A checked, showing, enabled option that has the focus in an
// inactive window gives FOCUSABLE | CHECKED, 0x100000 | 0x10 = 0x100010, without FOCUSED.
LONG stateOf(const AccessibleNode& n, bool active) {
    LONG s = 0;
    if (!n.state.showing) s |= STATE_SYSTEM_INVISIBLE;
    if (!n.state.enabled) s |= STATE_SYSTEM_UNAVAILABLE;
    if (n.state.focusable) s |= STATE_SYSTEM_FOCUSABLE;
    if (n.state.focused && active) s |= STATE_SYSTEM_FOCUSED;
    if (n.state.checked) s |= STATE_SYSTEM_CHECKED;
    if (n.role == AccessibleRole::Label || n.role == AccessibleRole::Graphic) s |= STATE_SYSTEM_READONLY;
    return s;
}

// Children are handed out as objects of their own, so the methods that check their child argument
// with this accept only the object itself (id 0) and refuse a child's number.
bool self(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The caller owns the string and frees it with SysFreeString. An empty text still gives an
// allocated, empty BSTR and S_OK; a null one means that the allocation failed.
HRESULT text(const std::string& s, BSTR* out) {
    *out = SysAllocString(wide(s).c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
}

// One node of the window: the client area (no control) or a control in
// it. Every answer is read from the model as it is at the call; once the
// window is gone the object says so.
class NodeObject final : public IAccessible {
public:
    NodeObject(Win32WindowPeer& peer, HWND hwnd, const Control* control)
        : peer_(&peer), hwnd_(hwnd), control_(control) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        // IAccessible derives from IDispatch and that from IUnknown in a single line, so one
        // pointer serves all three ids, and IUnknown compares equal whichever interface was asked
        // through.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the object may be gone by the time it is returned.
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: screen readers call IAccessible itself.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        *parent = nullptr;
        if (!alive()) return E_FAIL;
        // The client area's parent lies outside the model, so the system names it.
        if (!control_) return system([&](IAccessible* s) { return s->get_accParent(parent); });
        const AccessibleWindow w = describe();
        // The index is valid only in the description it came from, hence the single `w` for both
        // lookups. A control directly on the window has parent -1 and gets the client area's
        // object, made with no control.
        const int up = w.nodes[static_cast<std::size_t>(w.nodeOf(*control_))].parent;
        *parent = make(up >= 0 ? w.nodes[static_cast<std::size_t>(up)].control : nullptr);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        *count = alive() ? static_cast<LONG>(children().size()) : 0;
        return alive() ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        *out = nullptr;
        if (!alive()) return E_FAIL;
        const auto all = children();
        // Child ids start at 1: with three children, 1 to 3 are taken and 3 reads all[2]. Id 0,
        // the object itself, is refused here.
        if (child.vt != VT_I4 || child.lVal < 1 || child.lVal > static_cast<LONG>(all.size())) return E_INVALIDARG;
        *out = make(all[static_cast<std::size_t>(child.lVal - 1)]);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        *name = nullptr;
        if (!self(child)) return E_INVALIDARG;
        if (!alive()) return E_FAIL;
        const auto n = node();
        // The client area has no node, so its name is the one the description gives the window as
        // a whole.
        return text(n ? n->name : describe().name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override {
        *value = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* description) override {
        *description = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        VariantInit(role);
        if (!self(child)) return E_INVALIDARG;
        if (!alive()) return E_FAIL;
        role->vt = VT_I4;
        const auto n = node();
        role->lVal = n ? roleOf(n->role) : ROLE_SYSTEM_CLIENT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        VariantInit(state);
        if (!self(child)) return E_INVALIDARG;
        if (!alive()) return E_FAIL;
        if (!control_) return system([&](IAccessible* s) { return s->get_accState(child, state); });
        state->vt = VT_I4;
        // node() has a value here: the client area has returned above, and alive() has found the
        // control in the model.
        state->lVal = stateOf(*node(), GetActiveWindow() == hwnd_);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
        *help = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG*) override {
        *file = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
        *shortcut = nullptr;
        return S_FALSE;
    }
    // The control with the keyboard focus, when it is this one or inside it.
    // One a screen reader is not told of (the lock's picture box) leaves
    // the focus with the client area.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        VariantInit(focus);
        if (!alive()) return E_FAIL;
        const Control* focused = peer_->window().focus();
        if (focused && describe().nodeOf(*focused) < 0) focused = nullptr;
        // Past this line a missing focus can only concern the client area, which then reports
        // itself as focused.
        if (GetActiveWindow() != hwnd_ || (!focused && control_)) return S_FALSE;
        if (!focused) {
            focus->vt = VT_I4;
            focus->lVal = CHILDID_SELF;
            return S_OK;
        }
        if (focused == control_) {
            focus->vt = VT_I4;
            focus->lVal = CHILDID_SELF;
            return S_OK;
        }
        // Climbs from the focused control to this one. For the client area control_ is null, so
        // running out of containers ends the loop as a match; for a control, running out means the
        // focus is elsewhere, and the test in the body returns before null is followed.
        for (const Control* in = focused->container(); in != control_; in = in->container())
            if (!in) return S_FALSE;
        focus->vt = VT_DISPATCH;
        focus->pdispVal = make(focused);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        VariantInit(selection);
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        *action = nullptr;
        if (!self(child)) return E_INVALIDARG;
        const auto n = alive() ? node() : std::nullopt;
        // The client area and a window that is gone have no node and so no action, the same answer
        // as for a control that cannot be pressed.
        if (!n || !pressable(*n)) return S_FALSE;
        return text(n->role == AccessibleRole::RadioButton ? "Check" : "Press", action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* width, LONG* height, VARIANT child) override {
        if (!self(child)) return E_INVALIDARG;
        if (!alive()) return E_FAIL;
        const RECT r = onScreen(node());
        *x = r.left, *y = r.top, *width = r.right - r.left, *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        VariantInit(end);
        if (!alive()) return E_FAIL;
        if (!control_) return system([&](IAccessible* s) { return s->accNavigate(direction, start, end); });
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        VariantInit(hit);
        if (!alive()) return E_FAIL;
        const POINT at{x, y};
        const RECT whole = onScreen(node());
        if (!PtInRect(&whole, at)) return S_FALSE;
        const AccessibleWindow w = describe();
        const auto ids = w.childrenOf(control_ ? w.nodeOf(*control_) : -1);
        // Goes from the last child to the first, so where two overlap the later one is hit. Only
        // direct children are tried: for a button inside a frame the client area answers with the
        // frame, and the caller asks that object in turn.
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
            const AccessibleNode& n = w.nodes[static_cast<std::size_t>(*it)];
            const RECT place = onScreen(n);
            if (!n.state.showing || !PtInRect(&place, at)) continue;
            hit->vt = VT_DISPATCH;
            hit->pdispVal = make(n.control);
            return S_OK;
        }
        hit->vt = VT_I4;
        hit->lVal = CHILDID_SELF;
        return S_OK;
    }
    // A button, option or the picture that is a button is pressed as the
    // mouse clicks it.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!self(child)) return E_INVALIDARG;
        const auto n = alive() ? node() : std::nullopt;
        if (!n || !pressable(*n)) return DISP_E_MEMBERNOTFOUND;
        // The node is a copy taken before the press, and nothing of the window or this object is
        // read afterwards, so the press may change the model.
        Input::shield(peer_->window().program(), [&] { Input::accessiblePress(*n); });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so the object can neither live on the stack nor be deleted from outside: Release is
    // the way it ends.
    ~NodeObject() = default;

    // The window and its peer are there still.
    bool alive() const {
        // The order matters: the handle is tested first, then that the window still belongs to
        // this peer, and only then is the peer followed to look for the control. Peer pointers are
        // merely compared until that point, since a client may keep the object longer than the
        // window lives.
        return IsWindow(hwnd_) &&
               reinterpret_cast<Win32WindowPeer*>(GetWindowLongPtrW(hwnd_, GWLP_USERDATA)) == peer_ &&
               (!control_ || describe().nodeOf(*control_) >= 0);
    }
    // Describes the model anew at each call, so indices must not be carried from one result to
    // another. The qualified name is needed because this member hides the free function.
    AccessibleWindow describe() const { return toolkit::describe(peer_->window()); }
    std::optional<AccessibleNode> node() const {
        if (!control_) return std::nullopt;
        const AccessibleWindow w = describe();
        // Callers check alive() first: for a control no longer in the model nodeOf gives a
        // negative number, which the cast would turn into a huge index.
        return w.nodes[static_cast<std::size_t>(w.nodeOf(*control_))];
    }
    std::vector<const Control*> children() const {
        const AccessibleWindow w = describe();
        std::vector<const Control*> out;
        // -1 stands for the client area, whose children are the nodes without a parent in the
        // model.
        for (int i : w.childrenOf(control_ ? w.nodeOf(*control_) : -1)) out.push_back(w.nodes[static_cast<std::size_t>(i)].control);
        return out;
    }
    // The new object starts with one reference, which passes to the caller; a client that receives
    // it must release it.
    IDispatch* make(const Control* c) const { return new NodeObject(*peer_, hwnd_, c); }
    // A node's place on the screen, or the whole client area's.
    RECT onScreen(const std::optional<AccessibleNode>& n) const {
        RECT r{};
        if (n) r = toRect(n->place);
        else GetClientRect(hwnd_, &r);
        // The rectangle is converted as two points, its top left and bottom right corners, hence
        // the count of 2.
        MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    RECT onScreen(const AccessibleNode& n) const { return onScreen(std::optional(n)); }
    // What the system answers for the client area.
    template <class F>
    HRESULT system(F&& ask) const {
        // Makes the standard object for one question and releases it afterwards. `ask` writes
        // straight into the caller's out parameters, and its result is passed on unchanged.
        IAccessible* standard = nullptr;
        if (FAILED(CreateStdAccessibleObject(hwnd_, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard))))
            return E_FAIL;
        const HRESULT result = ask(standard);
        standard->Release();
        return result;
    }

    LONG refs_ = 1;
    // Not owned, and may outlive its target: follow it only after alive() has said yes.
    Win32WindowPeer* peer_;
    HWND hwnd_;
    const Control* control_; // none: the client area
};

} // namespace

LRESULT accessibleObject(Win32WindowPeer& peer, HWND hwnd, const Control* control, WPARAM flags, LPARAM objectId) {
    // OBJID_CLIENT is -4 as a LONG. In a 64-bit LPARAM it may arrive as 0x00000000FFFFFFFC, which
    // would not compare equal, so the value is cut to 32 bits first.
    if (static_cast<LONG>(objectId) != OBJID_CLIENT) return 0;
    if (control && describe(peer.window()).nodeOf(*control) < 0) return 0;
    // The object is handed over through COM, which this thread then needs.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* client = new NodeObject(peer, hwnd, control);
    const LRESULT answer = LresultFromObject(IID_IAccessible, flags, client);
    // Gives up the creator's reference. LresultFromObject takes what it needs for the client, so
    // the object lives on for as long as that is held.
    client->Release();
    return answer;
}

void announceChange(HWND hwnd, const Window& window, const Control& control, ControlProp prop) {
    DWORD event = 0;
    switch (prop) {
    case ControlProp::Caption: event = EVENT_OBJECT_NAMECHANGE; break;
    // Reads the control as it is now, so the call must come after the property has changed.
    case ControlProp::Visible: event = control.visible() ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE; break;
    case ControlProp::Value:
    // A change of value is told as one of state: get_accValue has nothing to give, while
    // get_accState does.
    case ControlProp::Enabled: event = EVENT_OBJECT_STATECHANGE; break;
    default: return; // the drift's moves among them: nothing to tell
    }
    if (control.kind() == ControlKind::Image || control.kind() == ControlKind::Timer) return;
    // Child ids count the client area's own children from 1; a control
    // inside a frame has none (its button tells of itself).
    const AccessibleWindow w = describe(window);
    const auto top = w.childrenOf(-1);
    const int node = w.nodeOf(control);
    // The third child in `top` has i = 2 and is announced as id 3, which get_accChild turns back
    // into index 2. A control that has no node gives a negative number, matches nothing and raises
    // no event.
    for (std::size_t i = 0; i < top.size(); ++i)
        if (top[i] == node) NotifyWinEvent(event, hwnd, OBJID_CLIENT, static_cast<LONG>(i + 1));
}

} // namespace toolkit::win32
