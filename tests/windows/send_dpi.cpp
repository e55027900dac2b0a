// send-dpi DPI: tells the program's top-level windows what Windows tells
// a window that moved to a monitor at DPI (WM_DPICHANGED). Sent from
// another process, the message carries no suggested rectangle.
#include <windows.h>

#include <cstdlib>

namespace {

BOOL CALLBACK tell(HWND window, LPARAM dpi) {
    wchar_t name[32] = {};
    if (GetClassNameW(window, name, 32) && lstrcmpW(name, L"MirufeaWindow") == 0 && IsWindowVisible(window)) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0, SMTO_ABORTIFHUNG, 5000, &answer);
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const int dpi = std::atoi(argv[1]);
    if (dpi <= 0) return 2;
    EnumWindows(tell, dpi);
    return 0;
}
