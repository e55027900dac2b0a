// The controls of a window: child windows for buttons, and for frame controls and
// the picture box, which show the model's drawing under them; labels and
// images are drawn by the window itself (paint.cpp).
#include "toolkit/peers/win32/window.h"

#include <commctrl.h>

namespace toolkit::win32 {

void Win32WindowPeer::buildControl(Control& c) {
    if (c.windowless()) return; // drawn on the surface (paint.cpp)
    const wchar_t* cls = nullptr;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    switch (c.kind()) {
    case ControlKind::Frame: cls = boxClass; style |= WS_CLIPCHILDREN; break;
    case ControlKind::PictureBox: cls = boxClass; style |= WS_TABSTOP; break;
    case ControlKind::CommandButton: cls = L"BUTTON"; style |= BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP; break;
    case ControlKind::OptionButton: cls = L"BUTTON"; style |= BS_RADIOBUTTON | BS_NOTIFY | WS_TABSTOP; break;
    default: return; // timers show nothing
    }
    HWND parent = c.container() ? childOf(c.container()) : hwnd_;
    const RECT r = pixelRect(c);
    HWND child = CreateWindowExW(0, cls, L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    if (cls == boxClass) SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    else SetWindowSubclass(child, buttonProc, 0, reinterpret_cast<DWORD_PTR>(this));
    children_[&c] = child;
    controls_[child] = &c;
}

void Win32WindowPeer::apply(Control& c, ControlProp prop) {
    HWND child = childOf(&c);
    switch (prop) {
    case ControlProp::Left:
    case ControlProp::Top:
    case ControlProp::Width:
    case ControlProp::Height: placeControl(c); break;
    case ControlProp::Visible:
        if (child) ShowWindow(child, c.visible() ? SW_SHOWNA : SW_HIDE);
        invalidate(c);
        break;
    case ControlProp::Enabled:
        if (child) EnableWindow(child, c.enabled());
        break;
    case ControlProp::Font:
        if (child)
            SendMessageW(child, WM_SETFONT,
                         reinterpret_cast<WPARAM>(res_.fonts.get(res_.lettering.face(c.font(), window_.resolution()))), TRUE);
        invalidate(c);
        break;
    case ControlProp::Caption:
        if (child) SetWindowTextW(child, wide(c.caption()).c_str());
        invalidate(c);
        break;
    case ControlProp::BackColor:
    case ControlProp::ForeColor:
    case ControlProp::Picture:
        if (child) InvalidateRect(child, nullptr, TRUE);
        invalidate(c);
        break;
    case ControlProp::Value:
        if (c.kind() == ControlKind::OptionButton)
            SendMessageW(child, BM_SETCHECK, c.value() ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    }
}

void Win32WindowPeer::placeControl(Control& c) {
    if (HWND child = childOf(&c)) {
        const RECT r = pixelRect(c);
        SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    invalidate(c);
}

// Labels: repaint where the control was and where it is now. Images are
// drawn by the screen frame that follows.
void Win32WindowPeer::invalidate(const Control& c) {
    if (!c.windowless() || c.kind() == ControlKind::Image) return;
    for (const PixelRect& r : drawing_.redrawOf(c, window_.resolution())) {
        const RECT place = toRect(r);
        InvalidateRect(hwnd_, &place, FALSE);
    }
    // A frame control's window shows what lies in it.
    if (HWND holder = c.container() ? childOf(c.container()) : nullptr) InvalidateRect(holder, nullptr, FALSE);
}

Control* Win32WindowPeer::controlOf(HWND child) const {
    auto it = controls_.find(child);
    return it == controls_.end() ? nullptr : it->second;
}

HWND Win32WindowPeer::childOf(const Control* c) const {
    auto it = children_.find(c);
    return it == children_.end() ? nullptr : it->second;
}

// The control's rectangle in pixels, in its container's client area.
RECT Win32WindowPeer::pixelRect(const Control& c) const {
    return toRect(window_.resolution().toPixels(c.area()));
}

} // namespace toolkit::win32
