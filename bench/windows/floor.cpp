// The floor of what the lock can cost on Windows: a minimal Win32 program
// with a black window over the screen that wakes once per frame (a 16 ms
// SetTimer), catches up the drift's 5 ms and 25 ms ticks, and copies two
// 32 x 32 pictures from memory DCs made once, erasing their old places.
// Runs for SECONDS, then prints "<5 ms ticks/s> <25 ms ticks/s>".
//
//   win32-floor [seconds]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "now_ms.h"

namespace {

struct Picture {
    HDC dc;
    // shownX is -1 until the first copy, so the first frame erases nothing.
    int x = 0, y = 0, shownX = -1, shownY = 0;
};

struct Floor {
    HWND hwnd = nullptr;
    HDC screen = nullptr;
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    Picture airliner{}, planet{};
    double start = 0, nextFast = 0, nextSlow = 0;
    long fast = 0, slow = 0;
    int width = 0, height = 0;

    static HDC picture(HDC screen, COLORREF colour) {
        HDC dc = CreateCompatibleDC(screen);
        // The bitmap is made compatible with the screen, since a fresh memory DC holds a 1 x 1
        // monochrome bitmap and would yield a monochrome one.
        SelectObject(dc, CreateCompatibleBitmap(screen, 32, 32));
        RECT all{0, 0, 32, 32};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        HBRUSH brush = CreateSolidBrush(colour);
        SelectObject(dc, brush);
        Ellipse(dc, 2, 2, 30, 30);
        return dc;
    }

    void frame() {
        const double now = nowMs();
        // Each due time moves on by its interval, not from now, so late frames lose no ticks: a
        // first frame 16 ms after the start runs the ticks due at 5, 10 and 15 and leaves the next
        // at 20.
        for (; nextFast <= now; nextFast += 5, ++fast) {
            airliner.x = (airliner.x + 13) % width;
            planet.x = planet.x <= 0 ? width : planet.x - 10;
        }
        for (; nextSlow <= now; nextSlow += 25, ++slow) {
            airliner.y = (airliner.y + 10) % height;
            // With a height of 1080, planet.y falls by 2 through 0 and -6 to -8, then returns to
            // 1080.
            planet.y = planet.y <= -7 ? height : planet.y - 2;
        }
        // Both old places are erased before either picture is copied; otherwise, where they
        // overlap, erasing one would cut into the other's new copy.
        for (Picture* p : {&airliner, &planet}) {
            if (p->shownX >= 0) {
                RECT old{p->shownX, p->shownY, p->shownX + 32, p->shownY + 32};
                FillRect(screen, &old, black);
            }
        }
        for (Picture* p : {&airliner, &planet}) {
            BitBlt(screen, p->x, p->y, 32, 32, p->dc, 0, 0, SRCCOPY);
            p->shownX = p->x;
            p->shownY = p->y;
        }
    }
};

Floor floor_;

LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER: floor_.frame(); return 0;
    // Nonzero claims the background as erased, which leaves the black fill to WM_PAINT.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also validates the update region; without it Windows would keep sending
        // WM_PAINT.
        HDC dc = BeginPaint(hwnd, &ps);
        FillRect(dc, &ps.rcPaint, floor_.black);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    WNDCLASSW wc{};
    // The window keeps a DC of its own, so the one from GetDC can be held for the whole run.
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"Win32Floor";
    RegisterClassW(&wc);
    floor_.width = GetSystemMetrics(SM_CXSCREEN);
    floor_.height = GetSystemMetrics(SM_CYSCREEN);
    floor_.hwnd = CreateWindowExW(0, wc.lpszClassName, L"win32-floor", WS_POPUP | WS_VISIBLE, 0, 0, floor_.width,
                                  floor_.height, nullptr, nullptr, wc.hInstance, nullptr);
    floor_.screen = GetDC(floor_.hwnd);
    floor_.airliner.dc = Floor::picture(floor_.screen, RGB(255, 255, 255));
    floor_.planet.dc = Floor::picture(floor_.screen, RGB(48, 64, 255));
    floor_.planet.x = floor_.width;
    floor_.planet.y = floor_.height;
    floor_.start = nowMs();
    // The size and due times must be set before the first WM_TIMER: frame() divides by width and
    // height, and a due time of 0 would make it catch up from the counter's zero.
    floor_.nextFast = floor_.start + 5;
    floor_.nextSlow = floor_.start + 25;
    SetTimer(floor_.hwnd, 1, 16, nullptr);
    MSG msg;
    while (nowMs() - floor_.start < seconds * 1000.0 && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    // The divisor is the requested time: 2000 fast ticks in 10 seconds print as 200.000.
    std::printf("%.3f %.3f\n", floor_.fast / seconds, floor_.slow / seconds);
    return 0;
}
