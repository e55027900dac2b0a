// Drawing: the window's surface with its labels and images, double
// buffered, and the windows of frames and picture boxes.
#include "toolkit/win32/paint.h"

#include <algorithm>
#include <climits>

#include "toolkit/caption_line.h"

#include "toolkit/win32/window.h"

namespace toolkit::win32 {

namespace {

UINT alignmentOf(const Control& c) {
    switch (c.alignment()) {
    case Alignment::Center: return DT_CENTER;
    case Alignment::Right: return DT_RIGHT;
    default: return DT_LEFT;
    }
}

// The glyphs' own extent about the line's origin, from each glyph's box.
Ink inkOf(HDC dc, const std::wstring& text) {
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    Ink ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    int pen = 0;
    for (const wchar_t ch : text) {
        GLYPHMETRICS gm;
        if (GetGlyphOutlineW(dc, ch, GGO_METRICS, &gm, 0, nullptr, &identity) == GDI_ERROR) return {};
        if (gm.gmBlackBoxX > 0 && gm.gmBlackBoxY > 0 && ch != L' ') {
            const int left = pen + gm.gmptGlyphOrigin.x, top = -gm.gmptGlyphOrigin.y;
            ink.left = std::min(ink.left, left);
            ink.top = std::min(ink.top, top);
            ink.right = std::max(ink.right, left + static_cast<int>(gm.gmBlackBoxX) - 1);
            ink.bottom = std::max(ink.bottom, top + static_cast<int>(gm.gmBlackBoxY) - 1);
        }
        pen += gm.gmCellIncX;
    }
    return ink.left == INT_MAX ? Ink{} : ink;
}

// A label of a fixed size draws its caption's one line where the model's
// rule puts it (toolkit/caption_line.h), so the stand-in's glyphs stay
// inside the box; a caption that does not fit on a line wraps as before.
bool drawCaptionLine(HDC dc, const Control& c, const std::wstring& text, const RECT& room) {
    const int width = room.right - room.left, height = room.bottom - room.top;
    const Ink ink = inkOf(dc, text);
    if (c.autoSize() || text.empty() || ink.width() <= 1 || !captionFitsAcross(ink, width)) return false;
    TEXTMETRICW tm;
    SIZE advance;
    if (!GetTextMetricsW(dc, &tm) || !GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &advance))
        return false;
    const LineOrigin at = placeCaptionLine({tm.tmAscent, advance.cx, ink}, width, height, c.alignment(), 0);
    const UINT align = SetTextAlign(dc, TA_BASELINE | TA_LEFT);
    TextOutW(dc, room.left + at.x, room.top + at.baseline, text.c_str(), static_cast<int>(text.size()));
    SetTextAlign(dc, align);
    return true;
}

} // namespace

Surface::~Surface() { freeBackBuffer(); }

void Surface::draw(HWND hwnd, HDC screen, std::span<const RECT> rects) {
    HDC dc = backBuffer(hwnd, screen);
    if (!dc) return;
    const RECT client{0, 0, bufferSize_.cx, bufferSize_.cy};
    for (const RECT& wanted : rects) {
        RECT r;
        if (!IntersectRect(&r, &wanted, &client)) continue;
        paint(dc, r);
        BitBlt(screen, r.left, r.top, r.right - r.left, r.bottom - r.top, dc, r.left, r.top, SRCCOPY);
    }
}

// The back buffer, as large as the client area at least.
HDC Surface::backBuffer(HWND hwnd, HDC screen) {
    RECT client;
    GetClientRect(hwnd, &client);
    const SIZE need{std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)};
    // Both dimensions must fit. An 800x600 buffer serves a 640x480 client area, but 640x700
    // replaces it with one of exactly 640x700.
    if (buffer_ && need.cx <= bufferSize_.cx && need.cy <= bufferSize_.cy) return buffer_;
    freeBackBuffer();
    buffer_ = CreateCompatibleDC(screen);
    // The bitmap is made to match the screen DC: a fresh memory DC holds a monochrome bitmap, and
    // one made to match that would be monochrome too.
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
    // A bitmap cannot be deleted properly while it is selected into a DC, so the original one goes
    // back first. The null checks let this run on a half-made buffer or on none.
    if (buffer_ && bufferOld_) SelectObject(buffer_, bufferOld_);
    if (bufferBitmap_) DeleteObject(bufferBitmap_);
    if (buffer_) DeleteDC(buffer_);
    buffer_ = nullptr;
    bufferBitmap_ = nullptr;
    bufferOld_ = nullptr;
    bufferSize_ = {0, 0};
}

void Surface::paint(HDC dc, const RECT& area) {
    const Rgb back = window_.settings().backColor;
    FillRect(dc, &area, res_.brush(RGB(back.r, back.g, back.b)));
    const Resolution at = resolution();
    for (const Control* c : window_.surfaceOrder()) {
        // An image is drawn where the last frame presented it: a later move
        // waits for its frame.
        const std::optional<Area> shown =
            c->kind() == ControlKind::Image ? window_.presentation().shown(*c) : window_.shownArea(*c);
        if (!shown) continue;
        const RECT r = toRect(at.toPixels(*shown));
        RECT overlap;
        if (!IntersectRect(&overlap, &r, &area)) continue;
        if (c->kind() == ControlKind::Label) paintLabel(dc, *c, r);
        else if (c->picture()) drawPicture(dc, *c->picture(), r);
    }
}

void Surface::paintLabel(HDC dc, const Control& c, RECT r) {
    if (!c.transparent()) FillRect(dc, &r, res_.brush(colourOf(c.backColor(), COLOR_BTNFACE)));
    if (c.singleBorder()) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    HGDIOBJ old = SelectObject(dc, res_.fonts.get(c.font()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colourOf(c.foreColor(), COLOR_WINDOWTEXT));
    const std::wstring text = wide(c.caption());
    const UINT wrap = c.autoSize() ? DT_SINGLELINE : DT_WORDBREAK;
    if (!drawCaptionLine(dc, c, text, r))
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, alignmentOf(c) | wrap | DT_NOPREFIX);
    SelectObject(dc, old);
}

// A picture filling `at`, from the memory it was drawn into the first
// time: no DC, bitmap or image work per frame.
void Surface::drawPicture(HDC dc, const Picture& picture, RECT at) {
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

void Win32WindowPeer::paint() {
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(hwnd_, &ps);
    surface_.draw(hwnd_, screen, std::span(&ps.rcPaint, 1));
    EndPaint(hwnd_, &ps);
}

// One frame: each rectangle of the region is drawn now, from the model as
// it is, without going through the window's update region and paint
// message.
void Win32WindowPeer::present(std::span<const Area> region) {
    if (!hwnd_ || !IsWindowVisible(hwnd_)) return;
    HDC screen = GetDC(hwnd_);
    if (!screen) return;
    const Resolution at = resolution();
    frame_.clear();
    for (const Area& a : region) frame_.push_back(toRect(at.toPixels(a)));
    surface_.draw(hwnd_, screen, frame_);
    ReleaseDC(hwnd_, screen);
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
void paintBox(HWND box, const Control& c, Resources& res) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(box, &ps);
    RECT r;
    GetClientRect(box, &r);
    FillRect(dc, &r, res.brush(colourOf(c.backColor(), COLOR_BTNFACE)));
    if (c.kind() == ControlKind::Frame) {
        HGDIOBJ old = SelectObject(dc, res.fonts.get(c.font()));
        const std::wstring caption = wide(c.caption());
        SIZE text{0, 0};
        if (!caption.empty()) GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
        RECT line = r;
        line.top += text.cy / 2;
        DrawEdge(dc, &line, EDGE_ETCHED, BF_RECT);
        if (!caption.empty()) {
            SetBkColor(dc, colourOf(c.backColor(), COLOR_BTNFACE));
            SetTextColor(dc, colourOf(c.foreColor(), COLOR_WINDOWTEXT));
            TextOutW(dc, 8, 0, caption.c_str(), static_cast<int>(caption.size()));
        }
        SelectObject(dc, old);
    }
    EndPaint(box, &ps);
}

} // namespace toolkit::win32
