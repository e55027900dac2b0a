// Drawing: the window's surface with its labels and images, double
// buffered, and the windows of frames and picture boxes.
#include "toolkit/win32/window.h"

#include <algorithm>

namespace toolkit::win32 {

namespace {

UINT alignmentOf(const Control& c) {
    switch (c.alignment()) {
    case Alignment::Center: return DT_CENTER;
    case Alignment::Right: return DT_RIGHT;
    default: return DT_LEFT;
    }
}

} // namespace

void Win32WindowPeer::paint() {
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(hwnd_, &ps);
    const RECT& area = ps.rcPaint;
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        // Draw the damaged part off screen, then copy it over in one go.
        if (HDC dc = backBuffer(screen)) {
            paintSurface(dc, area);
            BitBlt(screen, area.left, area.top, width, height, dc, area.left, area.top, SRCCOPY);
        }
    }
    EndPaint(hwnd_, &ps);
}

// One frame: each rectangle of the region is drawn now, from the model as
// it is, into the back buffer and copied to the window, without going
// through the window's update region and paint message.
void Win32WindowPeer::present(std::span<const Area> region) {
    if (!hwnd_ || !IsWindowVisible(hwnd_)) return;
    HDC screen = GetDC(hwnd_);
    if (!screen) return;
    if (HDC dc = backBuffer(screen)) {
        const Resolution at = resolution();
        for (const Area& a : region) {
            const RECT wanted = toRect(at.toPixels(a));
            const RECT client{0, 0, bufferSize_.cx, bufferSize_.cy};
            RECT r;
            if (!IntersectRect(&r, &wanted, &client)) continue;
            paintSurface(dc, r);
            BitBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, dc, r.left, r.top, SRCCOPY);
        }
    }
    ReleaseDC(hwnd_, screen);
}

// The back buffer, as large as the client area at least.
HDC Win32WindowPeer::backBuffer(HDC screen) {
    RECT client;
    GetClientRect(hwnd_, &client);
    const SIZE need{std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)};
    if (buffer_ && need.cx <= bufferSize_.cx && need.cy <= bufferSize_.cy) return buffer_;
    freeBackBuffer();
    buffer_ = CreateCompatibleDC(screen);
    bufferBitmap_ = CreateCompatibleBitmap(screen, need.cx, need.cy);
    if (!buffer_ || !bufferBitmap_) {
        freeBackBuffer();
        return nullptr;
    }
    bufferOld_ = SelectObject(buffer_, bufferBitmap_);
    bufferSize_ = need;
    return buffer_;
}

// A picture filling `at`, from the memory it was drawn into the first
// time: no DC, bitmap or image work per frame.
void Win32WindowPeer::drawPicture(HDC dc, const Picture& picture, RECT at) {
    const int width = at.right - at.left, height = at.bottom - at.top;
    if (width <= 0 || height <= 0) return;
    std::unique_ptr<Sprite>& sprite = sprites_[&picture];
    if (!sprite || !sprite->fits(width, height)) {
        const Image* image = res_.pictures.natural(picture);
        if (!image) return;
        sprite = std::make_unique<Sprite>(dc, *image, width, height);
    }
    sprite->draw(dc, at.left, at.top);
}

void Win32WindowPeer::freeSprites() { sprites_.clear(); }

void Win32WindowPeer::freeBackBuffer() {
    if (buffer_ && bufferOld_) SelectObject(buffer_, bufferOld_);
    if (bufferBitmap_) DeleteObject(bufferBitmap_);
    if (buffer_) DeleteDC(buffer_);
    buffer_ = nullptr;
    bufferBitmap_ = nullptr;
    bufferOld_ = nullptr;
    bufferSize_ = {0, 0};
}

// The background, then the images and labels on it in the model's order.
void Win32WindowPeer::paintSurface(HDC dc, const RECT& area) {
    const Rgb back = window_.settings().backColor;
    FillRect(dc, &area, res_.brush(RGB(back.r, back.g, back.b)));
    const Resolution at = resolution();
    for (const Control* c : window_.surfaceOrder()) {
        RECT r;
        if (c->kind() == ControlKind::Image) {
            // Where the last frame put it: a later move waits for its frame.
            const std::optional<Area> shown = window_.presentation().shown(*c);
            if (!shown || !c->picture()) continue;
            r = toRect(at.toPixels(*shown));
        } else {
            if (!c->showing()) continue;
            r = pixelRect(*c);
        }
        RECT overlap;
        if (!IntersectRect(&overlap, &r, &area)) continue;
        if (c->kind() == ControlKind::Label) paintLabel(dc, *c, r);
        else drawPicture(dc, *c->picture(), r);
    }
}

void Win32WindowPeer::paintLabel(HDC dc, const Control& c, RECT r) {
    if (!c.transparent()) FillRect(dc, &r, res_.brush(colourOf(c.backColor(), COLOR_BTNFACE)));
    if (c.singleBorder()) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    HGDIOBJ old = SelectObject(dc, res_.fonts.get(c.font()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colourOf(c.foreColor(), COLOR_WINDOWTEXT));
    const std::wstring text = wide(c.caption());
    const UINT wrap = c.autoSize() ? DT_SINGLELINE : DT_WORDBREAK;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, alignmentOf(c) | wrap | DT_NOPREFIX);
    SelectObject(dc, old);
}

std::optional<PixelSize> Win32WindowPeer::textExtent(const Font& font, const std::string& caption) {
    HDC dc = GetDC(hwnd_);
    if (!dc) return std::nullopt;
    HGDIOBJ old = SelectObject(dc, res_.fonts.get(font));
    const std::wstring text = wide(caption);
    RECT r{0, 0, 0, 0};
    if (text.empty()) {
        TEXTMETRICW metrics;
        GetTextMetricsW(dc, &metrics);
        r.bottom = metrics.tmHeight;
    } else {
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    return PixelSize{r.right - r.left, r.bottom - r.top};
}

// A frame: its background, an etched line around it and its caption on
// the line. A picture box: its background.
void Win32WindowPeer::paintBox(HWND box) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(box, &ps);
    if (const Control* c = controlOf(box)) {
        RECT r;
        GetClientRect(box, &r);
        FillRect(dc, &r, res_.brush(colourOf(c->backColor(), COLOR_BTNFACE)));
        if (c->kind() == ControlKind::Frame) {
            HGDIOBJ old = SelectObject(dc, res_.fonts.get(c->font()));
            const std::wstring caption = wide(c->caption());
            SIZE text{0, 0};
            if (!caption.empty()) GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
            RECT line = r;
            line.top += text.cy / 2;
            DrawEdge(dc, &line, EDGE_ETCHED, BF_RECT);
            if (!caption.empty()) {
                SetBkColor(dc, colourOf(c->backColor(), COLOR_BTNFACE));
                SetTextColor(dc, colourOf(c->foreColor(), COLOR_WINDOWTEXT));
                TextOutW(dc, 8, 0, caption.c_str(), static_cast<int>(caption.size()));
            }
            SelectObject(dc, old);
        }
    }
    EndPaint(box, &ps);
}

} // namespace toolkit::win32
