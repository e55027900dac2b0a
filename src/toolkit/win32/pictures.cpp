#include "toolkit/win32/pictures.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace toolkit::win32 {

namespace {

// The image's pixel under (x, y) of the image stretched to width x height.
std::uint32_t pixelAt(const Image& image, int x, int y, int width, int height) {
    return image.pixel(x * image.width / width, y * image.height / height);
}

bool transparent(std::uint32_t pixel) { return pixel >> 24 == 0; }

// The colours as a 32-bit bitmap, rows top first: each pixel's alpha,
// red, green and blue, which transparent pixels have all at 0.
HBITMAP colourBitmap(const Image& image, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return nullptr;
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) *out++ = pixelAt(image, x, y, width, height);
    return bitmap;
}

// The mask as a 1-bit bitmap: 1 where the image is transparent. Its rows
// are padded to 16 bits.
HBITMAP maskBitmap(const Image& image, int width, int height) {
    const int rowBytes = (width + 15) / 16 * 2;
    std::vector<BYTE> bits(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (transparent(pixelAt(image, x, y, width, height)))
                bits[static_cast<std::size_t>(y * rowBytes + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
    return CreateBitmap(width, height, 1, 1, bits.data());
}

// An icon, or a cursor pointing at (hotX, hotY), of the image at its size.
HICON iconOf(const Image& image, bool isIcon, int hotX, int hotY) {
    ICONINFO info{};
    info.fIcon = isIcon;
    info.xHotspot = static_cast<DWORD>(hotX);
    info.yHotspot = static_cast<DWORD>(hotY);
    info.hbmColor = colourBitmap(image, image.width, image.height);
    info.hbmMask = maskBitmap(image, image.width, image.height);
    HICON icon = info.hbmColor && info.hbmMask ? CreateIconIndirect(&info) : nullptr;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return icon;
}

} // namespace

PictureCache::~PictureCache() {
    for (auto& [key, icon] : icons_)
        if (icon) DestroyIcon(icon);
    for (auto& [key, cursor] : cursors_)
        if (cursor) DestroyCursor(cursor);
}

const std::vector<Image>& PictureCache::images(const Picture& picture) {
    auto [it, fresh] = images_.try_emplace(&picture);
    if (fresh) it->second = imagesOf(picture);
    return it->second;
}

const Image* PictureCache::natural(const Picture& picture) { return naturalImage(images(picture)); }

HICON PictureCache::icon(const Picture& picture, int size) {
    auto [it, fresh] = icons_.try_emplace({&picture, size}, nullptr);
    if (fresh)
        if (const Image* image = imageNear(images(picture), size)) it->second = iconOf(*image, true, 0, 0);
    return it->second;
}

HCURSOR PictureCache::cursor(const Picture& picture) {
    auto [it, fresh] = cursors_.try_emplace(&picture, nullptr);
    if (fresh)
        if (const Image* image = natural(picture))
            it->second = iconOf(*image, false, cursorHotSpot(image->width), cursorHotSpot(image->height));
    return it->second;
}

Sprite::Sprite(HDC like, const Image& image, int width, int height) : width_(width), height_(height) {
    colours_ = CreateCompatibleDC(like);
    mask_ = CreateCompatibleDC(like);
    colourBitmap_ = colourBitmap(image, width, height);
    maskBitmap_ = maskBitmap(image, width, height);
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
