// walk-accessible: the program's visible top-level window as a screen
// reader walks it through Active Accessibility: the window object's role
// and name, then the client area and everything below it, one line each:
// depth (indent), role, name, state flags and place on the screen. UTF-8
// on stdout; status 1 when no window or object could be had.
// walk-accessible press NAME: does the default action of the object of
// that name instead (a button pressed as a screen reader presses it).
// walk-accessible at X Y: the line of the object the client area says
// lies at that point of the screen, asking each object found in turn.
// walk-accessible focus: the line of the object the client area says has
// the keyboard focus.
// Either answers "none" when the client area names nothing.
// walk-accessible events SECONDS: for that long, or until the window is
// gone, one line per focus and name change the program tells
// (SetWinEventHook, out of context): the event, then its object's line.
#include <windows.h>
#include <oleacc.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

std::string roleName(LONG role) {
    switch (role) {
    case ROLE_SYSTEM_WINDOW: return "window";
    case ROLE_SYSTEM_CLIENT: return "client";
    case ROLE_SYSTEM_GROUPING: return "grouping";
    case ROLE_SYSTEM_PUSHBUTTON: return "push-button";
    case ROLE_SYSTEM_RADIOBUTTON: return "radio-button";
    case ROLE_SYSTEM_CHECKBUTTON: return "check-box";
    case ROLE_SYSTEM_STATICTEXT: return "static-text";
    case ROLE_SYSTEM_GRAPHIC: return "graphic";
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
std::string line(IAccessible* a, LONG child);
void describe(IAccessible* a, LONG child, int depth) { std::printf("%*s%s\n", depth * 2, "", line(a, child).c_str()); }

// The line of an object a call answered: a child object, a child id of
// `parent`, or "none".
void describeAnswer(IAccessible* parent, HRESULT hr, VARIANT& answer) {
    if (hr == S_OK && answer.vt == VT_DISPATCH && answer.pdispVal) {
        IAccessible* c = nullptr;
        if (SUCCEEDED(answer.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&c)))) {
            describe(c, CHILDID_SELF, 0);
            c->Release();
        }
    } else if (hr == S_OK && answer.vt == VT_I4) {
        describe(parent, answer.lVal, 0);
    } else {
        std::printf("none\n");
    }
    VariantClear(&answer);
}

std::string line(IAccessible* a, LONG child) {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    VARIANT role, state;
    VariantInit(&role);
    VariantInit(&state);
    BSTR name = nullptr;
    a->get_accRole(id, &role);
    a->get_accState(id, &state);
    a->get_accName(id, &name);
    LONG x = 0, y = 0, w = 0, h = 0;
    const HRESULT placed = a->accLocation(&x, &y, &w, &h, id);
    std::string out = (role.vt == VT_I4 ? roleName(role.lVal) : "role-?") + " '" + utf8(name) + "'" +
                      (state.vt == VT_I4 ? flags(state.lVal) : " state-?");
    if (SUCCEEDED(placed))
        out += " (" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h) + ")";
    SysFreeString(name);
    return out;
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

// What lies at the point: each object asked in turn until one answers
// itself.
void at(IAccessible* client, LONG x, LONG y) {
    IAccessible* a = client;
    a->AddRef();
    for (;;) {
        VARIANT hit;
        VariantInit(&hit);
        const HRESULT hr = a->accHitTest(x, y, &hit);
        IAccessible* deeper = nullptr;
        if (hr == S_OK && hit.vt == VT_DISPATCH && hit.pdispVal &&
            SUCCEEDED(hit.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&deeper)))) {
            VariantClear(&hit);
            a->Release();
            a = deeper;
            continue;
        }
        describeAnswer(a, hr, hit);
        a->Release();
        return;
    }
}

void CALLBACK told(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
    const char* what = event == EVENT_OBJECT_FOCUS ? "focus" : event == EVENT_OBJECT_NAMECHANGE ? "name" : nullptr;
    if (!what) return;
    // Asking the program may deliver the next event first: the line is
    // written whole, once read.
    IAccessible* a = nullptr;
    VARIANT id;
    VariantInit(&id);
    std::string told = "(no object)";
    if (SUCCEEDED(AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(object), static_cast<DWORD>(child), &a, &id)) && a) {
        told = line(a, id.vt == VT_I4 ? id.lVal : CHILDID_SELF);
        a->Release();
    }
    std::printf("%s %s\n", what, told.c_str());
    std::fflush(stdout);
}

// Listens to the program's focus and name changes for `seconds`, or until
// its window is gone.
void listen(HWND window, double seconds) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr, told, process, 0,
                                         WINEVENT_OUTOFCONTEXT);
    if (!hook) {
        std::fprintf(stderr, "walk-accessible: SetWinEventHook failed (%lu)\n", GetLastError());
        std::exit(1);
    }
    std::printf("listening\n");
    std::fflush(stdout);
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    for (ULONGLONG now = GetTickCount64(); now < end && IsWindow(window); now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(end - now, 200)), QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    UnhookWinEvent(hook);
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

int main() {
    // The arguments as given (names in Japanese), in UTF-8.
    int argc = 0;
    wchar_t** wargv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(utf8(wargv[i]));
    const std::string verb = args.empty() ? "" : args[0];
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND window = nullptr;
    EnumWindows(find, reinterpret_cast<LPARAM>(&window));
    if (!window) {
        std::fprintf(stderr, "walk-accessible: no window of the program\n");
        return 1;
    }
    if (verb == "events" && args.size() == 2) {
        listen(window, std::atof(args[1].c_str()));
        return 0;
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
        if (verb.empty()) {
            if (object == OBJID_WINDOW) describe(a, CHILDID_SELF, 0);
            else walk(a, 0);
        } else if (object == OBJID_CLIENT) {
            if (verb == "press" && args.size() == 2) {
                if (!press(a, args[1])) {
                    std::fprintf(stderr, "walk-accessible: nothing named %s to press\n", args[1].c_str());
                    return 1;
                }
            } else if (verb == "at" && args.size() == 3) {
                at(a, std::atol(args[1].c_str()), std::atol(args[2].c_str()));
            } else if (verb == "focus") {
                VARIANT focus;
                VariantInit(&focus);
                describeAnswer(a, a->get_accFocus(&focus), focus);
            } else {
                std::fprintf(stderr, "walk-accessible: what is %s?\n", verb.c_str());
                return 2;
            }
        }
        a->Release();
    }
    std::fflush(stdout);
    return 0;
}
