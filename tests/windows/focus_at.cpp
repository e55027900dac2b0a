// focus-at X Y: as another program does (an automation tool, a screen
// reader's helper), puts the keyboard focus on the window under the screen
// point X, Y (pixels): joins its thread's input and sets the focus there,
// no mouse or key involved. Waits up to 10 s for a window of the program
// to lie there; fails (1) where none does or the focus did not move.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The program's window under the point: a child of one of its top-level windows.
HWND programWindowAt(POINT at) {
    HWND w = WindowFromPoint(at);
    if (!w) return nullptr;
    wchar_t name[32] = {};
    const HWND top = GetAncestor(w, GA_ROOT);
    if (w == top || !GetClassNameW(top, name, 32) || lstrcmpW(name, L"MirufeaWindow") != 0) return nullptr;
    return w;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const POINT at{std::atoi(argv[1]), std::atoi(argv[2])};
    HWND target = nullptr;
    for (int i = 0; i < 100 && !(target = programWindowAt(at)); ++i) Sleep(100);
    if (!target) {
        std::fprintf(stderr, "focus-at: no control of the program at %ld, %ld\n", at.x, at.y);
        return 1;
    }
    const DWORD mine = GetCurrentThreadId();
    const DWORD theirs = GetWindowThreadProcessId(target, nullptr);
    if (!AttachThreadInput(mine, theirs, TRUE)) {
        std::fprintf(stderr, "focus-at: cannot join the program's input (%lu)\n", GetLastError());
        return 1;
    }
    SetFocus(target);
    const bool moved = GetFocus() == target;
    AttachThreadInput(mine, theirs, FALSE);
    if (!moved) {
        std::fprintf(stderr, "focus-at: the focus did not move to the control\n");
        return 1;
    }
    return 0;
}
