#include "toolkit/win32/pictures.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "toolkit/win32/screen.h"

namespace toolkit::win32 {

namespace {

std::uint32_t readLittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = count; i-- > 0;) value = value << 8 | bytes[at + i];
    return value;
}

struct Image {
    int side = 0;
    std::span<const std::uint8_t> bytes; // BITMAPINFOHEADER, palette, colour and mask
};

// The icon file's image whose side is closest to `side`: 6-byte header,
// then 16-byte directory entries (width, height, ..., length, offset).
Image imageNear(const Picture& picture, int side) {
    const auto file = picture.bytes;
    if (file.size() < 6) return {};
    const std::size_t count = readLittleEndian(file, 4, 2);
    Image best;
    for (std::size_t i = 0; i < count && 6 + 16 * (i + 1) <= file.size(); ++i) {
        const std::size_t entry = 6 + 16 * i;
        const int width = file[entry] == 0 ? 256 : file[entry];
        const std::size_t length = readLittleEndian(file, entry + 8, 4);
        const std::size_t offset = readLittleEndian(file, entry + 12, 4);
        if (offset > file.size() || length > file.size() - offset) continue;
        if (!best.side || std::abs(width - side) < std::abs(best.side - side))
            best = {width, file.subspan(offset, length)};
    }
    return best;
}

HICON makeIcon(const Image& image, bool isIcon, int hotX, int hotY) {
    // A cursor resource starts with its hot spot: x and y, 16 bits each.
    const std::size_t head = isIcon ? 0 : 4;
    std::vector<BYTE> data(head + image.bytes.size());
    if (!isIcon) {
        data[0] = static_cast<BYTE>(hotX & 0xff);
        data[1] = static_cast<BYTE>(hotX >> 8);
        data[2] = static_cast<BYTE>(hotY & 0xff);
        data[3] = static_cast<BYTE>(hotY >> 8);
    }
    std::copy(image.bytes.begin(), image.bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(head));
    return CreateIconFromResourceEx(data.data(), static_cast<DWORD>(data.size()), isIcon, 0x00030000, image.side,
                                    image.side, LR_DEFAULTCOLOR);
}

} // namespace

PictureCache::~PictureCache() {
    for (auto& [key, icon] : icons_) DestroyIcon(icon);
    for (auto& [key, cursor] : cursors_) DestroyCursor(cursor);
}

HICON PictureCache::icon(const Picture& picture, int size) {
    auto [it, fresh] = icons_.try_emplace({&picture, size}, nullptr);
    if (fresh && picture.format == PictureFormat::Icon) {
        const Image image = imageNear(picture, size);
        if (image.side) it->second = makeIcon(image, true, 0, 0);
    }
    return it->second;
}

HCURSOR PictureCache::cursor(const Picture& picture) {
    auto [it, fresh] = cursors_.try_emplace(&picture, nullptr);
    if (fresh && picture.format == PictureFormat::Icon) {
        const Image image = imageNear(picture, 256);
        if (image.side) it->second = makeIcon(image, false, image.side / 2, image.side / 2);
    }
    return it->second;
}

void PictureCache::draw(HDC dc, const Picture& picture, int x, int y) {
    if (picture.format == PictureFormat::Icon) {
        const Image image = imageNear(picture, 256);
        const int side = scaled(image.side);
        if (HICON i = icon(picture, image.side)) DrawIconEx(dc, x, y, i, side, side, 0, nullptr, DI_NORMAL);
        return;
    }
    // Bitmap file: 14-byte file header (pixel data offset at 10), then the
    // BITMAPINFOHEADER; rows bottom first.
    const auto file = picture.bytes;
    if (file.size() < 54) return;
    BITMAPINFO info{};
    std::memcpy(&info.bmiHeader, file.data() + 14, sizeof info.bmiHeader);
    const std::size_t offset = readLittleEndian(file, 10, 4);
    if (offset >= file.size() || info.bmiHeader.biBitCount != 24) return;
    const int width = info.bmiHeader.biWidth;
    const int height = std::abs(info.bmiHeader.biHeight);
    StretchDIBits(dc, x, y, scaled(width), scaled(height), 0, 0, width, height, file.data() + offset, &info,
                  DIB_RGB_COLORS, SRCCOPY);
}

} // namespace toolkit::win32
