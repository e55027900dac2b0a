#include "toolkit/peers/win32/pictures.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace toolkit::win32 {

namespace {

// The image: its colours as a 32-bit bitmap (red, green, blue; 0 where it is
// transparent) and its mask as a 1-bit bitmap (1 where it is transparent,
// rows padded to 16 bits). The caller deletes both. The colours carry no
// alpha, so the mask alone says what is transparent, as in the icon files;
// made with alpha, the cursor is an alpha cursor to the system, which Wine
// at times failed to show again after a press.
struct Bitmaps {
    HBITMAP colours = nullptr, mask = nullptr;
};

Bitmaps bitmapsOf(const Image& image) {
    const int width = image.width, height = image.height;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0}; // rows top first
    void* bits = nullptr;
    const int maskRow = (width + 15) / 16 * 2;
    std::vector<BYTE> mask(static_cast<std::size_t>(maskRow) * static_cast<std::size_t>(height));
    Bitmaps made{CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr};
    if (!made.colours) return made;
    auto* colour = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = image.pixel(x, y);
            *colour++ = pixel & 0x00ffffffu;
            if (pixel >> 24 == 0) mask[static_cast<std::size_t>(y * maskRow + x / 8)] |= static_cast<BYTE>(0x80 >> x % 8);
        }
    }
    made.mask = CreateBitmap(width, height, 1, 1, mask.data());
    return made;
}

// An icon, or a cursor pointing at (hotX, hotY), of the image.
HICON iconOf(const Image& image, bool isIcon, int hotX, int hotY) {
    const Bitmaps b = bitmapsOf(image);
    ICONINFO info{isIcon, static_cast<DWORD>(hotX), static_cast<DWORD>(hotY), b.mask, b.colours};
    HICON icon = b.colours && b.mask ? CreateIconIndirect(&info) : nullptr;
    if (b.colours) DeleteObject(b.colours);
    if (b.mask) DeleteObject(b.mask);
    return icon;
}

} // namespace

PictureCache::~PictureCache() {
    for (auto& [key, icon] : icons_)
        if (icon) DestroyIcon(icon);
    for (auto& [key, cursor] : cursors_)
        if (cursor) DestroyCursor(cursor);
}

HICON PictureCache::icon(const Picture& picture, const Image& image) {
    auto [it, fresh] = icons_.try_emplace({&picture, image.width}, nullptr);
    if (fresh) it->second = iconOf(image, true, 0, 0);
    return it->second;
}

HCURSOR PictureCache::cursor(const CursorShape& shape) {
    if (!shape.image) return nullptr;
    auto [it, fresh] = cursors_.try_emplace({shape.picture, shape.image->width, shape.image->height}, nullptr);
    if (fresh) it->second = iconOf(*shape.image, false, shape.hotX, shape.hotY);
    return it->second;
}

Sprite::Sprite(HDC like, const Image& image) : width_(image.width), height_(image.height) {
    colours_ = CreateCompatibleDC(like);
    mask_ = CreateCompatibleDC(like);
    const Bitmaps b = bitmapsOf(image);
    colourBitmap_ = b.colours;
    maskBitmap_ = b.mask;
    if (!colours_ || !mask_ || !colourBitmap_ || !maskBitmap_) return;
    oldColours_ = SelectObject(colours_, colourBitmap_);
    oldMask_ = SelectObject(mask_, maskBitmap_);
}

Sprite::~Sprite() {
    if (oldColours_) SelectObject(colours_, oldColours_);
    if (oldMask_) SelectObject(mask_, oldMask_);
    if (colourBitmap_) DeleteObject(colourBitmap_);
    if (maskBitmap_) DeleteObject(maskBitmap_);
    if (colours_) DeleteDC(colours_);
    if (mask_) DeleteDC(mask_);
}

// The mask keeps what lies beneath where the picture is transparent and
// clears it elsewhere; the colours then fill the cleared pixels.
void Sprite::draw(HDC dc, int x, int y) const {
    if (!oldColours_ || !oldMask_) return;
    const COLORREF back = SetBkColor(dc, RGB(255, 255, 255)), text = SetTextColor(dc, RGB(0, 0, 0));
    BitBlt(dc, x, y, width_, height_, mask_, 0, 0, SRCAND);
    BitBlt(dc, x, y, width_, height_, colours_, 0, 0, SRCPAINT);
    SetBkColor(dc, back);
    SetTextColor(dc, text);
}

} // namespace toolkit::win32
