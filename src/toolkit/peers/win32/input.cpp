// The window procedures: what the system reports, turned into the model's
// input entry points. After a call into the model the peer may be gone
// (the program ended, the window was unloaded): nothing here touches it
// afterwards.
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "toolkit/presentation/presentation.h"
#include "toolkit/model/program.h"
#include "toolkit/peers/win32/accessible.h"
#include "toolkit/peers/win32/window.h"
#include "toolkit/contract/input.h"

namespace toolkit::win32 {

const wchar_t* const topClass = L"MirufeaWindow";
const wchar_t* const boxClass = L"MirufeaBox";

// The toolkit's key codes are the virtual keys.
static_assert(VK_BACK == Key::Backspace && VK_TAB == Key::Tab && VK_RETURN == Key::Enter && VK_SHIFT == Key::Shift &&
              VK_CONTROL == Key::Ctrl && VK_MENU == Key::Alt && VK_ESCAPE == Key::Escape && VK_SPACE == Key::Space &&
              VK_PRIOR == Key::PageUp && VK_NEXT == Key::PageDown && VK_END == Key::End && VK_HOME == Key::Home &&
              VK_LEFT == Key::Left && VK_UP == Key::Up && VK_RIGHT == Key::Right && VK_DOWN == Key::Down &&
              VK_INSERT == Key::Insert && VK_DELETE == Key::Delete && VK_F1 == Key::F1 && VK_F24 == Key::F24);

namespace {

constexpr UINT_PTR dragTimer = 1;

Win32WindowPeer* peerOf(HWND hwnd) { return reinterpret_cast<Win32WindowPeer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

// Nothing may throw through the system's code: a throw here ends the
// program like a failing handler.
template <class F>
LRESULT shielded(Win32WindowPeer& peer, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, F&& answer) {
    LRESULT result = 0;
    if (!Input::shield(peer.window().program(), [&] { result = answer(); }))
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return result;
}

LRESULT CALLBACK topProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        if (Win32WindowPeer* peer = peerOf(hwnd)) peer->created(hwnd);
    }
    Win32WindowPeer* peer = peerOf(hwnd);
    if (!peer) return DefWindowProcW(hwnd, message, wParam, lParam);
    return shielded(*peer, hwnd, message, wParam, lParam, [&] { return peer->topMessage(message, wParam, lParam); });
}

LRESULT CALLBACK boxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Win32WindowPeer* peer = peerOf(hwnd);
    if (!peer) return DefWindowProcW(hwnd, message, wParam, lParam);
    return shielded(*peer, hwnd, message, wParam, lParam,
                    [&] { return peer->boxMessage(hwnd, message, wParam, lParam); });
}

} // namespace

LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR peerData) {
    auto* peer = reinterpret_cast<Win32WindowPeer*>(peerData);
    return shielded(*peer, hwnd, message, wParam, lParam,
                    [&] { return peer->buttonMessage(hwnd, message, wParam, lParam); });
}

namespace {

std::int16_t shiftState() {
    std::int16_t s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= ShiftKey;
    if (GetKeyState(VK_CONTROL) < 0) s |= CtrlKey;
    if (GetKeyState(VK_MENU) < 0) s |= AltKey;
    return s;
}

// When the button message in hand was made, on the model's clock, from
// its stamp on the system's tick count (Win32Clock::stamped). A press
// seen waiting in the queue as a frame was sent on was made before then.
PressTime pressMadeAt(UINT message, Resources& res) {
    const auto stamp = static_cast<DWORD>(GetMessageTime());
    PressTime made = res.clock.stamped(stamp);
    const WaitingPress waiting = std::exchange(res.waitingPress, {});
    if (waiting.message == message && waiting.time == stamp) {
        const Nanoseconds end = std::min(made.made + made.within, waiting.by);
        made.made = std::min(made.made, end - NanosecondsPerMs);
        made.within = end - made.made;
    }
    return made;
}

std::int16_t buttonOf(UINT message) {
    switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return RightButton;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return MiddleButton;
    default: return LeftButton;
    }
}

} // namespace

void noteWaitingPress(Resources& res, std::optional<Nanoseconds> seenAt) {
    MSG waiting;
    WaitingPress& w = res.waitingPress;
    if (!seenAt ||
        !PeekMessageW(&waiting, nullptr, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK, PM_NOREMOVE | PM_NOYIELD | PM_QS_INPUT)) {
        w = {};
        return;
    }
    if (waiting.message != w.message || waiting.time != w.time) w = {waiting.message, waiting.time, *seenAt};
}

void registerClasses() {
    WNDCLASSEXW top{};
    top.cbSize = sizeof top;
    // A window's own device context, kept: under Wine each new one the
    // window is given makes the system read its settings again, at every
    // frame.
    top.style = CS_OWNDC;
    top.lpfnWndProc = topProc;
    top.hInstance = GetModuleHandleW(nullptr);
    top.lpszClassName = topClass;
    RegisterClassExW(&top);

    WNDCLASSEXW box = top;
    box.style = 0; // drawn only as the system asks
    box.lpfnWndProc = boxProc;
    box.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    box.lpszClassName = boxClass;
    RegisterClassExW(&box);
}

// The virtual key is the toolkit's key code as it is; where the key lies
// is its scan code, with 0x100 for the extended keys. The model answers
// every key (Tab, Space, Enter and the arrows too): the controls never see
// one, so they cannot answer it a second time.
bool Win32WindowPeer::keyMessage(UINT message, WPARAM key, LPARAM lParam) {
    if (message == WM_KEYUP) return true;
    const auto place = static_cast<KeyPlace>((lParam >> 16) & 0x1FF);
    Input::keyPressed(window_, static_cast<std::int16_t>(key), shiftState(), place);
    // The system keys (Alt+F4 and the window menu) still go to the system.
    return message == WM_KEYDOWN;
}

LRESULT Win32WindowPeer::topMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(); return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return colours(wParam, lParam);
    case WM_COMMAND:
        if (Control* c = controlOf(reinterpret_cast<HWND>(lParam))) {
            if (HIWORD(wParam) == BN_CLICKED) Input::click(*c);
            else if (HIWORD(wParam) == BN_SETFOCUS && userTakes(reinterpret_cast<HWND>(lParam))) Input::focusTaken(*c);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: mouse(message, wParam, lParam); return 0;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == hwnd_ && LOWORD(lParam) == HTCLIENT) {
            HCURSOR custom = ownCursor();
            SetCursor(custom ? custom : LoadCursorW(nullptr, IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) restoreFocus();
        return 0;
    case WM_SETFOCUS: restoreFocus(); return 0;
    case WM_CLOSE: Input::closeRequested(window_); return 0;
    case WM_GETOBJECT: return accessibleObject(*this, hwnd_, nullptr, wParam, lParam);
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) Input::minimized(window_);
        return 0;
    case WM_DISPLAYCHANGE:
        res_.screen.changed();
        Input::screenChanged(window_);
        return 0;
    case WM_DPICHANGED: dpiChanged(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam)); return 0;
    // While the user drags the window or holds its menu open, the system
    // runs a loop of its own: keep the clock going from there.
    case WM_ENTERSIZEMOVE:
    case WM_ENTERMENULOOP: SetTimer(hwnd_, dragTimer, USER_TIMER_MINIMUM, nullptr); break;
    case WM_EXITSIZEMOVE:
    case WM_EXITMENULOOP: KillTimer(hwnd_, dragTimer); break;
    case WM_TIMER:
        if (wParam == dragTimer) {
            res_.clock.fireIfDue();
            return 0;
        }
        break;
    default: break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT Win32WindowPeer::boxMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
        if (const Control* c = controlOf(box)) paintBox(box, *c);
        else ValidateRect(box, nullptr);
        return 0;
    // A frame holds controls: their notifications are the window's.
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return topMessage(message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (Control* c = controlOf(box); c && c->kind() == ControlKind::PictureBox) {
            const HWND outer = std::exchange(pressedOn_, box);
            SetFocus(box);
            pressedOn_ = outer;
        }
        return 0;
    case WM_SETFOCUS:
        if (Control* c = controlOf(box); c && userTakes(box)) Input::focusTaken(*c);
        return 0;
    case WM_GETOBJECT:
        if (const Control* c = controlOf(box))
            if (const LRESULT answer = accessibleObject(*this, hwnd_, c, wParam, lParam)) return answer;
        return DefWindowProcW(box, message, wParam, lParam);
    default: return DefWindowProcW(box, message, wParam, lParam);
    }
}

// A screen reader told of a focus on a button asks the button's window:
// it answers with the control's object, as the window's tree has it.
LRESULT Win32WindowPeer::buttonMessage(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) RemoveWindowSubclass(button, buttonProc, 0);
    // The button takes the focus as it answers the press.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        const HWND outer = std::exchange(pressedOn_, button);
        const LRESULT answer = DefSubclassProc(button, message, wParam, lParam);
        pressedOn_ = outer;
        return answer;
    }
    if (message == WM_GETOBJECT)
        if (const Control* c = controlOf(button))
            if (const LRESULT answer = accessibleObject(*this, hwnd_, c, wParam, lParam)) return answer;
    return DefSubclassProc(button, message, wParam, lParam);
}

// Presses and releases on the window's own surface, in client twips. The
// window holds the mouse while a button is down, so that the release
// comes here wherever it happens.
void Win32WindowPeer::mouse(UINT message, WPARAM wParam, LPARAM lParam) {
    const Resolution screen = window_.resolution();
    const float x = static_cast<float>(screen.toTwips(GET_X_LPARAM(lParam)));
    const float y = static_cast<float>(screen.toTwips(GET_Y_LPARAM(lParam)));
    const std::int16_t button = buttonOf(message);
    const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
    const PressTime made = pressMadeAt(message, res_);
    if (press) {
        SetCapture(hwnd_);
        renewCursor();
        std::int16_t shift = 0;
        if (wParam & MK_SHIFT) shift |= ShiftKey;
        if (wParam & MK_CONTROL) shift |= CtrlKey;
        if (GetKeyState(VK_MENU) < 0) shift |= AltKey;
        Input::mousePressed(window_, button, shift, x, y, made);
        return;
    }
    if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) ReleaseCapture();
    renewCursor();
    Input::mouseReleased(window_, button, x, y);
}

// The window's own cursor at the current resolution, if it has one.
HCURSOR Win32WindowPeer::ownCursor() {
    return res_.pictures.cursor(drawing_.cursor(window_.resolution()));
}

// Wine routes the presses on a window that covers the screen through a
// window of its own that holds the pointer, and when the button goes up
// it may give that one the desktop's arrow. The program's cursor is still
// the same to the system then, so setting it again would change nothing:
// it is set anew, through a change, on every press and release.
void Win32WindowPeer::renewCursor() {
    if (HCURSOR custom = ownCursor()) {
        SetCursor(nullptr);
        SetCursor(custom);
    }
}

// Option buttons in their own colours where the model sets them; a
// command button keeps the system's face.
LRESULT Win32WindowPeer::colours(WPARAM dc, LPARAM child) {
    const Control* c = controlOf(reinterpret_cast<HWND>(child));
    if (!c || c->kind() != ControlKind::OptionButton || (!c->backColor() && !c->foreColor()))
        return DefWindowProcW(hwnd_, WM_CTLCOLORSTATIC, dc, child);
    const COLORREF back = colourOf(c->backColor(), COLOR_BTNFACE);
    SetBkColor(reinterpret_cast<HDC>(dc), back);
    SetTextColor(reinterpret_cast<HDC>(dc), colourOf(c->foreColor(), COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(res_.brush(back));
}

// The keyboard focus comes back to the control that had it, or to the
// window itself when no control has it, so that key presses still come.
void Win32WindowPeer::restoreFocus() {
    HWND target = childOf(window_.focus());
    if (!target) target = hwnd_;
    if (GetFocus() != target) giveFocus(target);
}

// SetFocus tells the window that gets the focus at once, before it
// returns: the moves the model made are told apart from the user's clicks.
void Win32WindowPeer::giveFocus(HWND target) {
    const bool outer = std::exchange(givingFocus_, true);
    SetFocus(target);
    givingFocus_ = outer;
}

// Whether the focus `to` just got is the user's: a mouse press on it moved
// it there (not the model's move, the system's, or another program's).
bool Win32WindowPeer::userTakes(HWND to) const { return to == pressedOn_ && !givingFocus_; }

} // namespace toolkit::win32
