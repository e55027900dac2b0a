#pragma once
// A picture as the windows hold it: the bytes of an icon (ICO) or bitmap
// (BMP) file built into the program. Pictures are shared, never copied
// or altered; properties hold pointers to them.
//
// The toolkit reads a picture into its images here, once, for every
// platform: the peers only turn these pixels into the system's own icons,
// cursors and drawings.
#include <cstdint>
#include <span>
#include <vector>

namespace toolkit {

enum class PictureFormat { Icon, Bitmap };

struct Picture {
    PictureFormat format;
    std::span<const std::uint8_t> bytes;
};

// One image of a picture: rows top first, each pixel 0xAARRGGBB with
// straight (not premultiplied) colour. Alpha is 255 (opaque) or 0
// (transparent: nothing is drawn there, and the pixel is 0).
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// One image as an icon file's directory lists it: its size in pixels and
// its bytes (BITMAPINFOHEADER, palette, colour and mask rows), which are
// also what a program file's icon resource holds.
struct IconEntry {
    int width = 0, height = 0;
    std::span<const std::uint8_t> bytes;
};

// The directory of an icon file: its images in file order. Empty when the
// bytes are no icon file (wrong header, no image, or an image that lies
// outside the file).
std::vector<IconEntry> iconDirectory(std::span<const std::uint8_t> file);

// The picture's images in file order: every image of an icon (16-colour
// images with their transparency mask), or the one image of a 24-bit
// bitmap, all opaque. Bytes that are cut short, malformed or of a kind
// the program does not use give no images at all.
std::vector<Image> imagesOf(const Picture& picture);

// The image a picture shows at natural size: its first.
const Image* naturalImage(std::span<const Image> images);

// The image whose width is closest to `side` pixels (the earlier of two
// as close).
const Image* imageNear(std::span<const Image> images, int side);

// Where a cursor drawn `side` pixels square points: its centre. Icons
// carry no hot spot of their own.
constexpr int cursorHotSpot(int side) { return side / 2; }

} // namespace toolkit
