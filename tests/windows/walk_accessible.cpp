// walk-accessible: the program's visible top-level window as a screen
// reader walks it through Active Accessibility: the window object's role
// and name, then the client area and everything below it, one line each:
// depth (indent), role, name, state flags and place on the screen. UTF-8
// on stdout; status 1 when no window or object could be had.
// walk-accessible press NAME: does the default action of the object of
// that name instead (a button pressed as a screen reader presses it).
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A null pointer, as left by an object without a name, becomes an empty string.
std::string utf8(const wchar_t* s) {
    if (!s) return "";
    // The length -1 makes the count include the terminator, so "OK" gives n = 3 and a string of 2
    // characters; a failed conversion gives 0 and an empty string.
    const int n = WideCharToMultiByte(CP_UTF8, 0, s, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, s, -1, out.data(), n, nullptr, nullptr);
    return out;
}

// A role outside the list keeps its number, so role 42 prints as "role-42" and stays recognisable
// in the output.
std::string roleName(LONG role) {
    switch (role) {
    case ROLE_SYSTEM_WINDOW: return "window";
    case ROLE_SYSTEM_CLIENT: return "client";
    case ROLE_SYSTEM_GROUPING: return "grouping";
    case ROLE_SYSTEM_PUSHBUTTON: return "push-button";
    case ROLE_SYSTEM_RADIOBUTTON: return "radio-button";
    case ROLE_SYSTEM_CHECKBUTTON: return "check-box";
    case ROLE_SYSTEM_STATICTEXT: return "static-text";
    default: return "role-" + std::to_string(role);
    }
}

// Each flag brings its own leading space, so the result can follow the quoted name directly. An
// object both focusable and focused gives " focusable focused", in table order whatever the bit
// values; no known bit gives an empty string.
std::string flags(LONG state) {
    std::string out;
    const std::pair<LONG, const char*> names[] = {
        {STATE_SYSTEM_INVISIBLE, "invisible"}, {STATE_SYSTEM_UNAVAILABLE, "unavailable"},
        {STATE_SYSTEM_FOCUSABLE, "focusable"}, {STATE_SYSTEM_FOCUSED, "focused"},
        {STATE_SYSTEM_CHECKED, "checked"},
    };
    for (auto& [bit, name] : names)
        if (state & bit) out += std::string(" ") + name;
    return out;
}

// One line: role 'name' flags (x,y,w,h).
void describe(IAccessible* a, LONG child, int depth) {
    // The id selects what the calls below ask about: CHILDID_SELF means the object itself, another
    // number one of its simple children, which has no interface of its own.
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    VARIANT role, state;
    VariantInit(&role);
    VariantInit(&state);
    // Stays null if the object supplies no name; both utf8 and SysFreeString accept that.
    BSTR name = nullptr;
    a->get_accRole(id, &role);
    a->get_accState(id, &state);
    a->get_accName(id, &name);
    LONG x = 0, y = 0, w = 0, h = 0;
    const HRESULT placed = a->accLocation(&x, &y, &w, &h, id);
    // The empty string padded to depth * 2 makes the indent, 4 spaces at depth 2. The variants
    // start empty, so a role or state that was not delivered as a number shows as a question mark.
    std::printf("%*s%s '%s'%s", depth * 2, "", role.vt == VT_I4 ? roleName(role.lVal).c_str() : "role-?",
                utf8(name).c_str(), state.vt == VT_I4 ? flags(state.lVal).c_str() : " state-?");
    if (SUCCEEDED(placed)) std::printf(" (%ld,%ld,%ld,%ld)", x, y, w, h);
    std::printf("\n");
    SysFreeString(name);
}

// Prints the object before its children, depth first. The caller keeps ownership of the object and
// releases it.
void walk(IAccessible* a, int depth) {
    describe(a, CHILDID_SELF, depth);
    LONG count = 0;
    if (FAILED(a->get_accChildCount(&count)) || count <= 0) return;
    VARIANT children[64];
    LONG got = 0;
    // The array holds 64 entries, so at most the first 64 children of an object are requested and
    // printed.
    if (count > 64) count = 64;
    if (FAILED(AccessibleChildren(a, 0, count, children, &got))) {
        // Indented like the children it stands for: 4 spaces below a parent at depth 1.
        std::printf("%*s(children unreadable)\n", depth * 2 + 2, "");
        return;
    }
    for (LONG i = 0; i < got; ++i) {
        // A child comes either as an object, which is walked in turn, or as a number that only its
        // parent can answer for, which is described through the parent.
        if (children[i].vt == VT_DISPATCH && children[i].pdispVal) {
            IAccessible* c = nullptr;
            if (SUCCEEDED(children[i].pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&c)))) {
                walk(c, depth + 1);
                c->Release();
            }
        } else if (children[i].vt == VT_I4) {
            describe(a, children[i].lVal, depth + 1);
        }
        // Drops the reference held by the variant; the one from QueryInterface is released
        // separately above.
        VariantClear(&children[i]);
    }
}

// The children that are objects of their own, each to be released.
std::vector<IAccessible*> childObjects(IAccessible* a) {
    // Simple children, given only as numbers, are left out, as are objects without IAccessible.
    std::vector<IAccessible*> out;
    LONG count = 0;
    if (FAILED(a->get_accChildCount(&count)) || count <= 0) return out;
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    LONG got = 0;
    if (FAILED(AccessibleChildren(a, 0, count, children.data(), &got))) return out;
    for (LONG i = 0; i < got; ++i) {
        IAccessible* c = nullptr;
        if (children[i].vt == VT_DISPATCH && children[i].pdispVal &&
            SUCCEEDED(children[i].pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&c))))
            out.push_back(c);
        VariantClear(&children[i]);
    }
    return out;
}

// Presses the first object below `a` named `name`; whether there was one.
bool press(IAccessible* a, const std::string& name) {
    // Once set, no further object is tried, but the loop runs on because every remaining child
    // must still be released.
    bool done = false;
    for (IAccessible* c : childObjects(a)) {
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR n = nullptr;
        if (!done && SUCCEEDED(c->get_accName(self, &n)) && utf8(n) == name) {
            const HRESULT hr = c->accDoDefaultAction(self);
            if (FAILED(hr)) std::fprintf(stderr, "walk-accessible: %s refused its action (0x%08lx)\n", name.c_str(),
                                         static_cast<unsigned long>(hr));
            // A refused action does not count as done, so the search goes on below this object and
            // then among its siblings.
            done = SUCCEEDED(hr);
        }
        SysFreeString(n);
        if (!done) done = press(c, name);
        c->Release();
    }
    return done;
}

// EnumWindows calls this for each top-level window; FALSE ends the enumeration, so the first
// visible match is kept.
BOOL CALLBACK find(HWND window, LPARAM found) {
    wchar_t name[32] = {};
    if (GetClassNameW(window, name, 32) && lstrcmpW(name, L"MirufeaWindow") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    const bool pressing = argc == 3 && std::string(argv[1]) == "press";
    // COM must be initialised on this thread before any accessible object is requested.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND window = nullptr;
    EnumWindows(find, reinterpret_cast<LPARAM>(&window));
    // The handle, not the result of EnumWindows, tells whether a window was found, since stopping
    // early also makes that call return FALSE.
    if (!window) {
        std::fprintf(stderr, "walk-accessible: no window of the program\n");
        return 1;
    }
    for (LONG object : {OBJID_WINDOW, OBJID_CLIENT}) {
        IAccessible* a = nullptr;
        const HRESULT hr = AccessibleObjectFromWindow(window, static_cast<DWORD>(object), IID_IAccessible,
                                                      reinterpret_cast<void**>(&a));
        if (FAILED(hr) || !a) {
            std::fprintf(stderr, "walk-accessible: no object %ld for the window (0x%08lx)\n", object,
                         static_cast<unsigned long>(hr));
            return 1;
        }
        // Only objects below the client object are candidates, not the client object itself.
        if (pressing && object == OBJID_CLIENT && !press(a, argv[2])) {
            std::fprintf(stderr, "walk-accessible: nothing named %s to press\n", argv[2]);
            return 1;
        }
        if (pressing) continue;
        // The window object is described without its children, because the client area is among
        // them and gets its own walk in the next round.
        if (object == OBJID_WINDOW) describe(a, CHILDID_SELF, 0);
        else walk(a, 0);
        a->Release();
    }
    std::fflush(stdout);
    return 0;
}
