/*
 * Creates the native windows for a model window and its controls, then carries changes of the
 * model over to them. Construction makes the top-level window, then the child windows, and then
 * sets their first state through the same apply that later handles single property changes. Two
 * maps link controls and child windows in both directions. A label or image has no entry there; a
 * change to it invalidates rectangles of the top-level window, which draws it. Positions and sizes
 * are read from the model each time and converted to pixels.
 */
#include "toolkit/win32/peer.h"

#include <algorithm>

#include <imm.h>

#include "toolkit/win32/screen.h"
#include "toolkit/win32/text.h"

namespace toolkit::win32 {

namespace {

bool windowless(const Control& c) { return c.kind() == ControlKind::Label || c.kind() == ControlKind::Image; }

// The window's own frame: the standard sizable one, or none at all.
DWORD styleOf(const WindowSettings& s) {
    // WS_CLIPCHILDREN keeps the top-level window's own drawing from painting over its child
    // windows.
    const DWORD frame = s.border == BorderStyle::Sizable ? WS_OVERLAPPEDWINDOW : WS_POPUP;
    return frame | WS_CLIPCHILDREN;
}

DWORD exStyleOf(const WindowSettings& s) { return s.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW; }

} // namespace

Resources::~Resources() {
    for (auto& [colour, brush] : brushes) DeleteObject(brush);
}

// The cache owns the brush, so callers must not delete it. A colour seen for the first time gets a
// null entry that is filled here; if creation fails the entry stays null and the next call tries
// again.
HBRUSH Resources::brush(COLORREF colour) {
    HBRUSH& b = brushes[colour];
    if (!b) b = CreateSolidBrush(colour);
    return b;
}

COLORREF colourOf(const std::optional<Rgb>& colour, int systemDefault) {
    return colour ? RGB(colour->r, colour->g, colour->b) : GetSysColor(systemDefault);
}

Win32WindowPeer::Win32WindowPeer(Window& window, Resources& resources) : window_(window), res_(resources) { build(); }

Win32WindowPeer::~Win32WindowPeer() {
    // No message of the dying windows reaches this peer any more.
    for (auto& [child, control] : controls_) SetWindowLongPtrW(child, GWLP_USERDATA, 0);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    // Destroys the child windows along with their parent, so they need no calls of their own.
    DestroyWindow(hwnd_);
}

void Win32WindowPeer::build() {
    const WindowSettings& s = window_.settings();
    // Windows sends the first messages before this call returns, so `this` travels as the creation
    // parameter for the window procedure to pick up. The default position is provisional; place
    // sets the real one.
    hwnd_ = CreateWindowExW(exStyleOf(s), topClass, wide(s.caption).c_str(), styleOf(s), CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    applyIcon();
    place();
    // A container has to come before its contents in the list, since a child window needs its
    // parent's handle at creation. Properties wait for a second pass, when all the child windows
    // exist.
    for (auto& c : window_.controls()) buildControl(*c);
    for (auto& c : window_.controls()) {
        // Left stands for all four placement properties, which lead to the same placeControl.
        // Visible comes last, so a child window, created hidden, appears with its font, text and
        // position already set.
        for (ControlProp p : {ControlProp::Font, ControlProp::Caption, ControlProp::Enabled, ControlProp::Value,
                              ControlProp::Left, ControlProp::Visible})
            apply(*c, p);
    }
    // No window takes text: with the input method off, keys arrive as
    // themselves (not VK_PROCESSKEY), so the release letter works whatever
    // the input method was set to.
    ImmAssociateContextEx(hwnd_, nullptr, IACE_CHILDREN);
}

void Win32WindowPeer::buildControl(Control& c) {
    const wchar_t* cls = nullptr;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    switch (c.kind()) {
    case ControlKind::Frame: cls = boxClass; style |= WS_CLIPCHILDREN; break;
    case ControlKind::PictureBox: cls = boxClass; style |= WS_TABSTOP; break;
    case ControlKind::CommandButton: cls = L"BUTTON"; style |= BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP; break;
    // A BS_RADIOBUTTON does not check itself when clicked; its mark changes through the
    // BM_SETCHECK sent for ControlProp::Value.
    case ControlKind::OptionButton: cls = L"BUTTON"; style |= BS_RADIOBUTTON | BS_NOTIFY | WS_TABSTOP; break;
    default: return; // labels and images are drawn; timers show nothing
    }
    HWND parent = c.container() ? childOf(c.container()) : hwnd_;
    const RECT r = pixelRect(c);
    HWND child = CreateWindowExW(0, cls, L"", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    // Only boxes run the toolkit's own window class and need the way back to this peer. It is set
    // after creation, so messages sent during creation do not find it.
    if (cls == boxClass) SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    children_[&c] = child;
    controls_[child] = &c;
}

void Win32WindowPeer::windowChanged(WindowProp prop) {
    switch (prop) {
    case WindowProp::Caption: SetWindowTextW(hwnd_, wide(window_.settings().caption).c_str()); break;
    case WindowProp::BackColor: InvalidateRect(hwnd_, nullptr, FALSE); break;
    case WindowProp::MousePointer:
    case WindowProp::MouseIcon: applyCursor(); break;
    case WindowProp::Placement: place(); break;
    case WindowProp::Visible: break;
    }
}

void Win32WindowPeer::controlChanged(Control& control, ControlProp prop) { apply(control, prop); }

void Win32WindowPeer::show(Control* focus) {
    place();
    // SW_SHOW would leave a minimized window minimized, hence SW_RESTORE for that case.
    ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(hwnd_);
    focusChanged(focus);
    UpdateWindow(hwnd_);
}

void Win32WindowPeer::hide() { ShowWindow(hwnd_, SW_HIDE); }

// With no focus control, or one without a child window, the top-level window itself takes the
// keyboard.
void Win32WindowPeer::focusChanged(Control* focus) {
    HWND target = childOf(focus);
    SetFocus(target ? target : hwnd_);
}

// The client area at Window::clientArea, the frame around it.
void Win32WindowPeer::place() {
    // The model gives the client area, while SetWindowPos wants the outer rectangle. With a frame
    // 8 pixels wide on the left, a client area at 100 puts the window at 92; a borderless window
    // keeps the rectangle as it is.
    const Area area = window_.clientArea();
    RECT r{toPixels(area.left), toPixels(area.top), 0, 0};
    r.right = r.left + toPixels(area.width);
    r.bottom = r.top + toPixels(area.height);
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32WindowPeer::apply(Control& c, ControlProp prop) {
    HWND child = childOf(&c);
    switch (prop) {
    case ControlProp::Left:
    case ControlProp::Top:
    case ControlProp::Width:
    case ControlProp::Height: placeControl(c); break;
    case ControlProp::Visible:
        // SW_SHOWNA shows the child without activating it, so a control that appears does not take
        // the focus.
        if (child) ShowWindow(child, c.visible() ? SW_SHOWNA : SW_HIDE);
        invalidate(c);
        break;
    case ControlProp::Enabled:
        if (child) EnableWindow(child, c.enabled());
        break;
    case ControlProp::Font:
        if (child) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(res_.fonts.get(c.font())), TRUE);
        // autoSize reports the measured size to the model before invalidate reads the rectangle
        // back from it.
        autoSize(c);
        invalidate(c);
        break;
    case ControlProp::Caption:
        if (child) SetWindowTextW(child, wide(c.caption()).c_str());
        autoSize(c);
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

// An auto-sized label takes the size of its caption on one line.
void Win32WindowPeer::autoSize(Control& c) {
    if (!c.autoSize() || c.kind() != ControlKind::Label) return;
    const SIZE size = measureLabel(c);
    c.autoSized(static_cast<float>(toTwips(size.cx)), static_cast<float>(toTwips(size.cy)));
}

// Labels and images: repaint where the control was and where it is now.
void Win32WindowPeer::invalidate(const Control& c) {
    if (!windowless(c)) return;
    auto it = drawn_.find(&c);
    // The old rectangle must be repainted too, or a label that moved or shrank would leave its
    // former image behind. The new one is then remembered for the next change.
    if (it != drawn_.end()) InvalidateRect(hwnd_, &it->second, FALSE);
    const RECT now = pixelRect(c);
    InvalidateRect(hwnd_, &now, FALSE);
    drawn_[&c] = now;
}

void Win32WindowPeer::applyIcon() {
    const Picture* icon = window_.settings().icon;
    if (!icon) return;
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(res_.pictures.icon(*icon, 32)));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(res_.pictures.icon(*icon, 16)));
}

// A new cursor shows at once when the mouse is over the window's surface.
void Win32WindowPeer::applyCursor() {
    POINT at;
    // Windows normally asks for the cursor when the mouse moves; sending the message by hand
    // spares the wait. Over a child window the comparison fails and nothing is sent.
    if (GetCursorPos(&at) && WindowFromPoint(at) == hwnd_)
        SendMessageW(hwnd_, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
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
    // The size is converted apart from the position, so rounding cannot make a control's pixel
    // size vary as it moves.
    const int left = toPixels(c.left()), top = toPixels(c.top());
    return {left, top, left + toPixels(c.width()), top + toPixels(c.height())};
}

} // namespace toolkit::win32
