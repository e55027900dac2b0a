#pragma once
// A picture as the windows hold it: the bytes of an icon (ICO) or bitmap
// (BMP) file built into the program. Pictures are shared, never copied
// or altered; properties hold pointers to them.
#include <cstdint>
#include <span>

namespace toolkit {

enum class PictureFormat { Icon, Bitmap };

struct Picture {
    PictureFormat format;
    std::span<const std::uint8_t> bytes;
};

} // namespace toolkit
