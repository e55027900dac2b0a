#pragma once
// The separate images inside an icon file, as the directory of the file
// lists them: what a program file's icon group is made of (the globe icon's
// 32 x 32 and 16 x 16 images).
#include <cstdint>
#include <span>
#include <vector>

namespace pictures {

struct IconImage {
    int width;
    int height;
    std::span<const std::uint8_t> bytes; // BITMAPINFOHEADER, palette, colour and mask rows
};

// The images of `file` in directory order; empty when `file` is not a
// well-formed icon file (wrong header, or an image outside the file).
std::vector<IconImage> iconImages(std::span<const std::uint8_t> file);

} // namespace pictures
