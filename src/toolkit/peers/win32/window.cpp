// The top-level window: created, placed, shown, its icon and cursor.
#include "toolkit/peers/win32/window.h"
#include "toolkit/contract/input.h"

#include <imm.h>

#include <utility>

#include "toolkit/peers/win32/accessible.h"


namespace toolkit::win32 {

namespace {

// The window's own frame: the standard sizable one, or none at all.
DWORD styleOf(const WindowSettings& s) {
    const DWORD frame = s.border == BorderStyle::Sizable ? WS_OVERLAPPEDWINDOW : WS_POPUP;
    return frame | WS_CLIPCHILDREN;
}

DWORD exStyleOf(const WindowSettings& s) { return s.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW; }

} // namespace

Resources::~Resources() {
    for (auto& [colour, brush] : brushes) DeleteObject(brush);
}

HBRUSH Resources::brush(COLORREF colour) {
    HBRUSH& b = brushes[colour];
    if (!b) b = CreateSolidBrush(colour);
    return b;
}

COLORREF colourOf(const std::optional<Rgb>& colour, int systemDefault) {
    return colour ? RGB(colour->r, colour->g, colour->b) : GetSysColor(systemDefault);
}

Win32WindowPeer::Win32WindowPeer(Window& window, Resources& resources)
    : window_(window), res_(resources), drawing_(window, resources.lettering), surface_(drawing_, resources) {
    build();
}

Win32WindowPeer::~Win32WindowPeer() {
    // No message of the dying windows reaches this peer any more.
    for (auto& [child, control] : controls_) SetWindowLongPtrW(child, GWLP_USERDATA, 0);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
    if (owner_) DestroyWindow(owner_);
}

void Win32WindowPeer::build() {
    const WindowSettings& s = window_.settings();
    // A window kept off the task bar has a hidden owner. Wine shows such a
    // window to the window manager as a dialog, which a window manager
    // (openbox) hands the keyboard to as Windows does; a window that is
    // only a tool window it passes over.
    if (!s.showInTaskbar)
        owner_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    hwnd_ = CreateWindowExW(exStyleOf(s), topClass, wide(s.caption).c_str(), styleOf(s), CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr, GetModuleHandleW(nullptr), this);
    applyIcon();
    place();
    for (auto& c : window_.controls()) buildControl(*c);
    for (auto& c : window_.controls()) {
        for (ControlProp p : {ControlProp::Font, ControlProp::Caption, ControlProp::Enabled, ControlProp::Value,
                              ControlProp::Left, ControlProp::Visible})
            apply(*c, p);
    }
    // No window takes text: with the input method off, keys arrive as
    // themselves (not VK_PROCESSKEY), so the release letter works whatever
    // the input method was set to.
    ImmAssociateContextEx(hwnd_, nullptr, IACE_CHILDREN);
}

void Win32WindowPeer::controlChanged(Control& control, ControlProp prop) {
    apply(control, prop);
    announceChange(hwnd_, window_, control, prop);
}

void Win32WindowPeer::show(Control* focus) {
    place();
    Input::showsFramesLate(window_, timing_.look());
    ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(hwnd_);
    focusChanged(focus);
    UpdateWindow(hwnd_);
}

void Win32WindowPeer::hide() { ShowWindow(hwnd_, SW_HIDE); }

void Win32WindowPeer::focusChanged(Control* focus) {
    HWND target = childOf(focus);
    giveFocus(target ? target : hwnd_);
}

// The client area at Window::clientArea, the frame around it.
void Win32WindowPeer::place() { placeFrame(toRect(window_.resolution().toPixels(window_.clientArea()))); }

// The client area at `r` (screen pixels), the frame around it.
void Win32WindowPeer::placeFrame(RECT r) {
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32WindowPeer::applyIcon() {
    const Picture* icon = window_.settings().icon;
    if (!icon) return;
    for (auto [size, kind] : {std::pair{IconSize::Large, ICON_BIG}, std::pair{IconSize::Small, ICON_SMALL}})
        if (const Image* image = drawing_.icon(size, window_.resolution()))
            SendMessageW(hwnd_, WM_SETICON, kind, reinterpret_cast<LPARAM>(res_.pictures.icon(*icon, *image)));
}

// A new cursor shows at once when the mouse is over the window's surface.
void Win32WindowPeer::applyCursor() {
    POINT at;
    if (GetCursorPos(&at) && WindowFromPoint(at) == hwnd_)
        SendMessageW(hwnd_, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

// Every control at its place and in its font at the window's resolution
// (auto-sized labels the model measured again), the window at its place
// (a shown framed one keeps its corner on the screen), its icon and cursor
// at the resolution, and all of it drawn again.
void Win32WindowPeer::resolutionChanged() {
    for (auto& c : window_.controls()) {
        apply(*c, ControlProp::Font);
        apply(*c, ControlProp::Left);
    }
    if (IsWindowVisible(hwnd_) && !window_.maximized()) {
        POINT corner{0, 0};
        ClientToScreen(hwnd_, &corner);
        const PixelRect size = window_.resolution().toPixels(window_.clientArea());
        placeFrame({corner.x, corner.y, corner.x + size.width, corner.y + size.height});
    } else {
        place();
    }
    applyIcon();
    applyCursor();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// A framed window then takes the place Windows suggests (it keeps the
// window under the mouse).
void Win32WindowPeer::dpiChanged(int dpi, const RECT* suggested) {
    Input::resolutionChanged(window_, Resolution(dpi));
    if (suggested && window_.loaded() && window_.settings().border != BorderStyle::None)
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace toolkit::win32
