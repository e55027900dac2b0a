// Program start on Windows, and the message loop: window messages and the
// clock's ticks, one at a time, on this thread.
#include "toolkit/contract/run.h"
#include "toolkit/contract/input.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "toolkit/peers/win32/clock.h"
#include "toolkit/peers/win32/window.h"
#include "toolkit/peers/win32/screen.h"

namespace toolkit::win32 {

namespace {

class Win32PeerFactory final : public PeerFactory {
public:
    Win32PeerFactory(Win32Clock& clock, Win32Screen& screen) : resources_{clock, screen, {}, {}, {}, {}} {
        registerClasses();
    }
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

// Why no window of the program could be seen here; empty when one can.
// A service or a session without a desktop has a window station that is
// not visible, and where the system has no display driver (Wine without
// an X server) no window can be made at all.
std::string displayProblem() {
    USEROBJECTFLAGS flags{};
    if (GetUserObjectInformationW(GetProcessWindowStation(), UOI_FLAGS, &flags, sizeof flags, nullptr) &&
        !(flags.dwFlags & WSF_VISIBLE))
        return "cannot open a window: the window station has no visible desktop";
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr),
                                 nullptr);
    if (!probe) return "cannot open a window: no usable desktop";
    DestroyWindow(probe);
    return {};
}

// Runs until Platform::onEnd leaves it (`running` false, and a quit
// message for any loop of the system's own). A key message reaches the
// toolkit before the focused control: key preview and the keyboard's
// conventions are the model's rules. Windows unloaded by an event go once
// it is over.
void loop(Win32Clock& clock, Program& program, const bool& running) {
    while (running) {
        // A wait that ran out left no message behind: the next one
        // returns at once for any message already there.
        const DWORD woke = MsgWaitForMultipleObjectsEx(0, nullptr, clock.wait(), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        clock.fireIfDue();
        Input::disposeRetired(program);
        if (woke == WAIT_TIMEOUT) continue;
        MSG msg;
        while (running && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return;
            const bool key = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_SYSKEYDOWN;
            Win32WindowPeer* peer = key ? topPeerOf(msg.hwnd) : nullptr;
            if (!peer || !peer->keyMessage(msg.message, msg.wParam, msg.lParam)) {
                if (running && IsWindow(msg.hwnd)) {
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
            }
            Input::disposeRetired(program);
            // A busy queue must not hold the clock up.
            if (running) clock.fireIfDue();
        }
    }
}

} // namespace

} // namespace toolkit::win32

namespace toolkit {

using namespace win32;

int run(const char* programName, const Starter& start) {
    if (const std::string problem = displayProblem(); !problem.empty()) return cannotShowWindows(programName, problem);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    Win32Clock clock;
    Win32Screen screen;
    Win32PeerFactory peers(clock, screen);
    // The loop disposes of the windows unloaded by each message itself.
    bool running = true;
    auto leave = [&running] {
        running = false;
        PostQuitMessage(0);
    };
    return runProgram(programName, start, {clock, screen, &peers, leave, [] {}},
                      [&clock, &running](Program& program) { loop(clock, program, running); });
}

} // namespace toolkit
