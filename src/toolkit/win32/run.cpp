// Program start on Windows, and the message loop: window messages and the
// clock's ticks, one at a time, on this thread.
#include "toolkit/run.h"

#include <windows.h>
#include <commctrl.h>

#include "toolkit/win32/clock.h"
#include "toolkit/win32/peer.h"
#include "toolkit/win32/screen.h"

namespace toolkit::win32 {

namespace {

class Win32PeerFactory final : public PeerFactory {
public:
    Win32PeerFactory(Win32Clock& clock, Win32Screen& screen) : resources_{clock, screen, {}, {}, {}} { registerClasses(); }
    std::unique_ptr<WindowPeer> createPeer(Window& window) override {
        return std::make_unique<Win32WindowPeer>(window, resources_);
    }

private:
    Resources resources_;
};

// The peer of the top-level window that holds `hwnd`, if it is ours.
Win32WindowPeer* topPeerOf(HWND hwnd) {
    HWND top = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    wchar_t name[32] = {};
    if (!top || !GetClassNameW(top, name, 32) || lstrcmpW(name, topClass) != 0) return nullptr;
    return reinterpret_cast<Win32WindowPeer*>(GetWindowLongPtrW(top, GWLP_USERDATA));
}

// Runs until the program ends. A key press reaches the toolkit before the
// focused control: key preview and Tab are the model's rules.
void loop(Win32Clock& clock, const bool& ended) {
    HANDLE timer = clock.handle();
    while (!ended) {
        const DWORD woke = MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0) clock.fire();
        MSG msg;
        while (!ended && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return;
            if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
                if (Win32WindowPeer* peer = topPeerOf(msg.hwnd); peer && peer->keyPressed(msg.wParam)) continue;
                if (ended || !IsWindow(msg.hwnd)) continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            // A busy queue must not hold the clock up.
            if (!ended && WaitForSingleObject(timer, 0) == WAIT_OBJECT_0) clock.fire();
        }
    }
}

} // namespace

} // namespace toolkit::win32

namespace toolkit {

using namespace win32;

int run(const char* /*programName*/, const Starter& start) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    Win32Clock clock;
    Win32Screen screen;
    Win32PeerFactory peers(clock, screen);
    bool ended = false;
    std::unique_ptr<Program> program = start({clock, screen, &peers, [&ended] { ended = true; }});
    if (!program->ended()) loop(clock, ended);
    program.reset();
    return 0;
}

} // namespace toolkit
