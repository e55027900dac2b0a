// Drawing: the model's operations carried out with GDI, for the window's
// surface (double buffered) and for the windows of frames and the picture
// box, which show the part of the surface they cover.
#include "toolkit/peers/win32/paint.h"

#include <algorithm>

#include "toolkit/contract/input.h"
#include "toolkit/peers/win32/window.h"

namespace toolkit::win32 {

Surface::~Surface() { freeBackBuffer(); }

void Surface::draw(HWND hwnd, HDC screen, const Resolution& at, std::span<const PixelRect> rects) {
    HDC dc = backBuffer(hwnd, screen);
    if (!dc) return;
    if (const std::optional<std::span<const Layers>> parts = drawing_.layers(at, rects))
        for (const Layers& part : *parts) carryOut(dc, part);
    else
        carryOut(dc, drawing_.surfaceIn(at, rects));
    for (const PixelRect& r : rects) BitBlt(screen, r.left, r.top, r.width, r.height, dc, r.left, r.top, SRCCOPY);
}

void Surface::drawUnder(HDC child, const Resolution& at, const PixelRect& place) {
    POINT old;
    SetViewportOrgEx(child, -place.left, -place.top, &old);
    carryOut(child, drawing_.surfaceIn(at, std::span(&place, 1)));
    SetViewportOrgEx(child, old.x, old.y, nullptr);
}

// What it changes on the device context it puts back afterwards, one
// setting at a time: under Wine saving and restoring a whole context
// selects its font, pen and brush again, which costs more than the frame.
// The contexts drawn on carry no clip region of their own.
void Surface::carryOut(HDC dc, std::span<const DrawOp> ops) {
    const int mode = SetBkMode(dc, TRANSPARENT);
    const UINT align = SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    HGDIOBJ font = nullptr;
    COLORREF colour = CLR_INVALID;
    for (const DrawOp& op : ops) {
        if (auto* fill = std::get_if<FillOp>(&op)) {
            const RECT r = toRect(fill->rect);
            FillRect(dc, &r, res_.brush(RGB(fill->color.r, fill->color.g, fill->color.b)));
        } else if (auto* image = std::get_if<ImageOp>(&op)) {
            drawSprite(dc, *image->image, image->clip, image->x, image->y);
        } else if (auto* text = std::get_if<TextOp>(&op)) {
            HGDIOBJ before = SelectObject(dc, res_.fonts.get(text->face));
            if (!font) font = before;
            const COLORREF was = SetTextColor(dc, RGB(text->color.r, text->color.g, text->color.b));
            if (colour == CLR_INVALID) colour = was;
            const RECT clip = toRect(text->clip);
            const std::wstring line = wide(text->text);
            ExtTextOutW(dc, text->x, text->baseline, ETO_CLIPPED, &clip, line.c_str(), static_cast<UINT>(line.size()),
                        nullptr);
        }
    }
    if (font) SelectObject(dc, font);
    if (colour != CLR_INVALID) SetTextColor(dc, colour);
    SetTextAlign(dc, align);
    SetBkMode(dc, mode);
}

// A part that shows only pictures over the background: the background,
// then each picture through its mask, cut to what of it shows there.
void Surface::carryOut(HDC dc, const Layers& part) {
    const RECT r = toRect(part.part);
    FillRect(dc, &r, res_.brush(RGB(part.background.r, part.background.g, part.background.b)));
    for (const Layer& l : part.pictures) drawSprite(dc, *l.image, l.shown, l.place.left, l.place.top);
}

// The image with its top-left corner at (x, y), only inside `clip`.
void Surface::drawSprite(HDC dc, const Image& image, const PixelRect& clip, int x, int y) {
    std::unique_ptr<Sprite>& sprite = sprites_[&image];
    if (!sprite) sprite = std::make_unique<Sprite>(dc, image);
    IntersectClipRect(dc, clip.left, clip.top, clip.right(), clip.bottom());
    sprite->draw(dc, x, y);
    SelectClipRgn(dc, nullptr);
}

// The back buffer, as large as the client area at least.
HDC Surface::backBuffer(HWND hwnd, HDC screen) {
    RECT client;
    GetClientRect(hwnd, &client);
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

void Surface::freeBackBuffer() {
    if (buffer_ && bufferOld_) SelectObject(buffer_, bufferOld_);
    if (bufferBitmap_) DeleteObject(bufferBitmap_);
    if (buffer_) DeleteDC(buffer_);
    buffer_ = nullptr;
    bufferBitmap_ = nullptr;
    bufferOld_ = nullptr;
    bufferSize_ = {0, 0};
}

void Win32WindowPeer::paint() {
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(hwnd_, &ps);
    const PixelRect r{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
                      ps.rcPaint.bottom - ps.rcPaint.top};
    if (r.width > 0 && r.height > 0) surface_.draw(hwnd_, screen, window_.resolution(), std::span(&r, 1));
    EndPaint(hwnd_, &ps);
}

// A frame or the picture box: the part of the surface it covers.
void Win32WindowPeer::paintBox(HWND box, const Control& c) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(box, &ps);
    if (const std::optional<PixelRect> place = drawing_.placeOf(c, window_.resolution())) surface_.drawUnder(dc, window_.resolution(), *place);
    EndPaint(box, &ps);
}

// One frame: each rectangle of the region is drawn now, from the model as
// it is, without going through the window's update region and paint
// message.
void Win32WindowPeer::present(std::span<const Area> region) {
    if (!hwnd_ || !IsWindowVisible(hwnd_)) return;
    HDC screen = GetDC(hwnd_);
    if (!screen) return;
    const Resolution at = window_.resolution();
    regionPixels_.clear();
    RECT client;
    GetClientRect(hwnd_, &client);
    for (const Area& a : region) {
        const PixelRect r = at.toPixels(a);
        const int left = std::max(r.left, 0), top = std::max(r.top, 0);
        const int right = std::min<int>(r.right(), client.right), bottom = std::min<int>(r.bottom(), client.bottom);
        if (right > left && bottom > top) regionPixels_.push_back({left, top, right - left, bottom - top});
    }
    surface_.draw(hwnd_, screen, at, regionPixels_);
    ReleaseDC(hwnd_, screen);
    const FrameReach reached = timing_.toScreen(res_.clock);
    // A press waiting for the program as the frame was sent on was made
    // before then.
    noteWaitingPress(res_, reached.pressWaitedAt);
    Input::showsFramesLate(window_, timing_.lag());
    Input::frameShown(window_, reached.at, reached.surely);
}

} // namespace toolkit::win32
