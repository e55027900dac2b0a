// Program start on Windows, and the message loop: window messages and the
// clock's ticks, one at a time, on this thread.
#include "toolkit/run.h"

#include <windows.h>
#include <commctrl.h>

#include "toolkit/win32/clock.h"
#include "toolkit/win32/window.h"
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

// Runs until the program ends. A key message reaches the toolkit before
// the focused control: key preview and the keyboard's conventions are the
// model's rules. Windows unloaded by an event go once it is over.
void loop(Win32Clock& clock, Program& program) {
    HANDLE timer = clock.handle();
    while (!program.ended()) {
        const DWORD woke = MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0) clock.fire();
        program.disposeRetired();
        MSG msg;
        while (!program.ended() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return;
            const bool key = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_SYSKEYDOWN;
            Win32WindowPeer* peer = key ? topPeerOf(msg.hwnd) : nullptr;
            if (!peer || !peer->keyMessage(msg.message, msg.wParam, msg.lParam)) {
                if (!program.ended() && IsWindow(msg.hwnd)) {
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
            }
            program.disposeRetired();
            // A busy queue must not hold the clock up.
            if (!program.ended() && WaitForSingleObject(timer, 0) == WAIT_OBJECT_0) clock.fire();
        }
    }
}

} // namespace

} // namespace toolkit::win32

namespace toolkit {

using namespace win32;

int run(const char* programName, const Starter& start) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    Win32Clock clock;
    Win32Screen screen;
    Win32PeerFactory peers(clock, screen);
    // The loop itself ends when the program has ended, and disposes of the
    // windows unloaded by each message.
    return runProgram(programName, start, {clock, screen, &peers, [] {}, [] {}},
                      [&clock](Program& program) { loop(clock, program); });
}

} // namespace toolkit
