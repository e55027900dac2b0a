/*
 * Turns the bytes of an icon file into views of its images, checking the header and the
 * directory's length before reading an entry. One entry that points outside the file discards the
 * whole list. The returned images refer into `file` rather than copying it, so those bytes must
 * outlive them.
 */
#include "pictures/icon_file.h"

#include <cstddef>

namespace pictures {
namespace {

std::uint32_t readLittleEndian(std::span<const std::uint8_t> bytes, std::size_t at,
                               std::size_t count) {
    std::uint32_t value = 0;
    // Goes from the last byte, the most significant, down to the first: 36 01 (hex) gives 0x0136,
    // or 310.
    for (std::size_t i = count; i-- > 0;) {
        value = value << 8 | bytes[at + i];
    }
    return value;
}

} // namespace

std::vector<IconImage> iconImages(std::span<const std::uint8_t> file) {
    constexpr std::size_t headerBytes = 6;
    constexpr std::size_t entryBytes = 16;
    if (file.size() < headerBytes || readLittleEndian(file, 0, 2) != 0 ||
        readLittleEndian(file, 2, 2) != 1) {
        return {};
    }
    const std::size_t count = readLittleEndian(file, 4, 2);
    if (file.size() < headerBytes + count * entryBytes) {
        return {};
    }
    std::vector<IconImage> images;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = headerBytes + i * entryBytes;
        const std::size_t length = readLittleEndian(file, entry + 8, 4);
        const std::size_t offset = readLittleEndian(file, entry + 12, 4);
        // Testing `offset` first keeps the subtraction from wrapping; a sum of the two could
        // overflow a 32-bit size_t.
        if (offset > file.size() || length > file.size() - offset) {
            return {};
        }
        // A side is stored in one byte, which cannot hold 256, so 0 stands for it.
        const auto side = [](std::uint8_t stored) { return stored == 0 ? 256 : int{stored}; };
        images.push_back({side(file[entry]), side(file[entry + 1]), file.subspan(offset, length)});
    }
    return images;
}

} // namespace pictures
