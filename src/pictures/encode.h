#pragma once
// Turns drawings into the exact bytes of icon (ICO) and bitmap (BMP) files.
//
// Everything here can run at compile time: the program's pictures are
// encoded by the compiler, and a drawing that cannot be encoded (a row of the
// wrong length, a character that stands for no colour, a transparent pixel
// in a bitmap) stops the build. The same functions also run at run time,
// where they throw std::invalid_argument instead.
//
// Icon file: 6-byte header (reserved 0, type 1, image count), one 16-byte
// directory entry per image, then the images in the order given. Each image
// is a 40-byte BITMAPINFOHEADER with the height doubled (colour rows and
// mask rows), the 16-entry palette as blue, green, red, 0, the colour rows
// at 4 bits per pixel and then the 1-bit mask rows, both bottom row first
// and padded to 4 bytes. A transparent pixel is mask bit 1 over index 0.
//
// Bitmap file: 14-byte file header, 40-byte BITMAPINFOHEADER, no palette,
// then the rows bottom first at 24 bits per pixel as blue, green, red.
#include "pictures/palette.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace pictures {

// A square picture drawn as text: one string per pixel row, top row first,
// one character per pixel (see palette.h for the characters).
template <std::size_t Size>
using Drawing = std::array<std::string_view, Size>;

namespace encoding {

inline constexpr std::size_t iconHeaderBytes = 6;
inline constexpr std::size_t iconEntryBytes = 16;
inline constexpr std::size_t fileHeaderBytes = 14;
inline constexpr std::size_t infoHeaderBytes = 40;
inline constexpr std::size_t paletteBytes = 16 * 4;

// Resolution written into the bitmap's header, in pixels per metre.
inline constexpr std::uint32_t bitmapPixelsPerMetreAcross = 3790;
inline constexpr std::uint32_t bitmapPixelsPerMetreDown = 3800;

// Bytes of one stored row of `bits` bits: rows are padded to 4 bytes.
constexpr std::size_t rowBytes(std::size_t bits) { return (bits + 31) / 32 * 4; }

constexpr std::size_t iconPixelBytes(std::size_t size) {
    return (rowBytes(4 * size) + rowBytes(size)) * size; // colour rows + mask rows
}

constexpr std::size_t iconImageBytes(std::size_t size) {
    return infoHeaderBytes + paletteBytes + iconPixelBytes(size);
}

template <std::size_t... Sizes>
constexpr std::size_t iconFileBytes() {
    return iconHeaderBytes + sizeof...(Sizes) * iconEntryBytes + (iconImageBytes(Sizes) + ...);
}

constexpr std::size_t bitmapPixelBytes(std::size_t size) { return rowBytes(24 * size) * size; }

constexpr std::size_t bitmapFileBytes(std::size_t size) {
    return fileHeaderBytes + infoHeaderBytes + bitmapPixelBytes(size);
}

// Writes little-endian values one after the other into a byte array.
template <std::size_t Bytes>
class Writer {
public:
    constexpr explicit Writer(std::array<std::uint8_t, Bytes>& out) : out_(out) {}

    constexpr void u8(std::size_t value) { out_[at_++] = static_cast<std::uint8_t>(value); }
    constexpr void u16(std::size_t value) {
        u8(value & 0xff);
        u8((value >> 8) & 0xff);
    }
    constexpr void u32(std::size_t value) {
        u16(value & 0xffff);
        u16((value >> 16) & 0xffff);
    }
    constexpr void padTo(std::size_t rowStart, std::size_t rowLength) {
        while (at_ < rowStart + rowLength) {
            u8(0);
        }
    }
    constexpr std::size_t position() const { return at_; }

private:
    std::array<std::uint8_t, Bytes>& out_;
    std::size_t at_ = 0;
};

// Palette index of every pixel, `transparent` for see-through ones, after
// checking that every row is as long as the drawing is high.
template <std::size_t Size>
constexpr std::array<std::array<int, Size>, Size> pixelsOf(const Drawing<Size>& drawing) {
    std::array<std::array<int, Size>, Size> pixels{};
    for (std::size_t y = 0; y < Size; ++y) {
        if (drawing[y].size() != Size) {
            throw std::invalid_argument("drawing row has the wrong number of pixels");
        }
        for (std::size_t x = 0; x < Size; ++x) {
            pixels[y][x] = paletteIndexOf(drawing[y][x]);
        }
    }
    return pixels;
}

template <std::size_t Size>
constexpr void writeInfoHeader(auto& w, std::size_t storedHeight, std::size_t bitsPerPixel,
                               std::size_t pixelBytes, std::uint32_t perMetreAcross,
                               std::uint32_t perMetreDown) {
    w.u32(infoHeaderBytes);
    w.u32(Size);          // width
    w.u32(storedHeight);  // positive: rows stored bottom first
    w.u16(1);             // planes
    w.u16(bitsPerPixel);
    w.u32(0);             // BI_RGB, uncompressed
    w.u32(pixelBytes);
    w.u32(perMetreAcross);
    w.u32(perMetreDown);
    w.u32(0);             // colours used: all that the bit count allows
    w.u32(0);             // colours important: all
}

template <std::size_t Size>
constexpr void writeIconImage(auto& w, const Drawing<Size>& drawing) {
    const auto pixels = pixelsOf(drawing);
    writeInfoHeader<Size>(w, 2 * Size, 4, iconPixelBytes(Size), 0, 0);
    for (const Rgb& colour : palette) {
        w.u8(colour.blue);
        w.u8(colour.green);
        w.u8(colour.red);
        w.u8(0);
    }
    for (std::size_t row = Size; row-- > 0;) { // colour rows, two pixels a byte
        const std::size_t start = w.position();
        for (std::size_t x = 0; x < Size; x += 2) {
            const auto index = [&](std::size_t at) {
                return at < Size && pixels[row][at] != transparent ? pixels[row][at] : 0;
            };
            w.u8(static_cast<std::size_t>(index(x) << 4 | index(x + 1)));
        }
        w.padTo(start, rowBytes(4 * Size));
    }
    for (std::size_t row = Size; row-- > 0;) { // mask rows, eight pixels a byte
        const std::size_t start = w.position();
        for (std::size_t x = 0; x < Size; x += 8) {
            std::size_t bits = 0;
            for (std::size_t bit = 0; bit < 8; ++bit) {
                if (x + bit < Size && pixels[row][x + bit] == transparent) {
                    bits |= 0x80u >> bit;
                }
            }
            w.u8(bits);
        }
        w.padTo(start, rowBytes(Size));
    }
}

} // namespace encoding

// An icon file holding the given images in the given order, each drawn with
// the 16-colour palette and its transparency mask.
template <std::size_t... Sizes>
constexpr auto encodeIcon(const Drawing<Sizes>&... images) {
    static_assert(sizeof...(Sizes) > 0, "an icon holds at least one image");
    static_assert(((Sizes > 0 && Sizes < 256) && ...), "icon images are 1 to 255 pixels");
    std::array<std::uint8_t, encoding::iconFileBytes<Sizes...>()> out{};
    encoding::Writer w(out);
    w.u16(0); // reserved
    w.u16(1); // type: icon
    w.u16(sizeof...(Sizes));
    std::size_t offset = encoding::iconHeaderBytes + sizeof...(Sizes) * encoding::iconEntryBytes;
    const auto writeEntry = [&](std::size_t size) {
        w.u8(size);  // width
        w.u8(size);  // height
        w.u8(16);    // colour count
        w.u8(0);     // reserved
        w.u16(1);    // planes
        w.u16(4);    // bits per pixel
        w.u32(encoding::iconImageBytes(size));
        w.u32(offset);
        offset += encoding::iconImageBytes(size);
    };
    (writeEntry(Sizes), ...);
    (encoding::writeIconImage(w, images), ...);
    return out;
}

// A 24-bit bitmap file of the drawing, which must not have transparent pixels.
template <std::size_t Size>
constexpr auto encodeBitmap(const Drawing<Size>& drawing) {
    const auto pixels = encoding::pixelsOf(drawing);
    std::array<std::uint8_t, encoding::bitmapFileBytes(Size)> out{};
    encoding::Writer w(out);
    w.u8('B');
    w.u8('M');
    w.u32(out.size());
    w.u16(0); // reserved
    w.u16(0); // reserved
    w.u32(encoding::fileHeaderBytes + encoding::infoHeaderBytes); // pixel data offset
    encoding::writeInfoHeader<Size>(w, Size, 24, encoding::bitmapPixelBytes(Size),
                                    encoding::bitmapPixelsPerMetreAcross,
                                    encoding::bitmapPixelsPerMetreDown);
    for (std::size_t row = Size; row-- > 0;) {
        const std::size_t start = w.position();
        for (std::size_t x = 0; x < Size; ++x) {
            if (pixels[row][x] == transparent) {
                throw std::invalid_argument("a bitmap has no transparent pixels");
            }
            const Rgb& colour = palette[static_cast<std::size_t>(pixels[row][x])];
            w.u8(colour.blue);
            w.u8(colour.green);
            w.u8(colour.red);
        }
        w.padTo(start, encoding::rowBytes(24 * Size));
    }
    return out;
}

} // namespace pictures
