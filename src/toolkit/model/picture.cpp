#include "toolkit/model/picture.h"

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <utility>

namespace toolkit {

namespace {

// A window on the file's bytes that reads little-endian numbers and never
// reads past its end. Lengths are counted in 64 bits so that no size
// taken from the file can wrap around, on 32-bit systems either.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t size() const { return bytes_.size(); }
    bool holds(std::uint64_t at, std::uint64_t count) const { return at <= size() && count <= size() - at; }

    std::optional<std::uint32_t> number(std::uint64_t at, int count) const {
        if (!holds(at, static_cast<std::uint64_t>(count))) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = count; i-- > 0;) value = value << 8 | bytes_[static_cast<std::size_t>(at) + static_cast<std::size_t>(i)];
        return value;
    }
    std::uint8_t operator[](std::uint64_t at) const { return bytes_[static_cast<std::size_t>(at)]; }
    Bytes part(std::uint64_t at, std::uint64_t count) const {
        return Bytes(bytes_.subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(count)));
    }

private:
    std::span<const std::uint8_t> bytes_;
};

constexpr std::uint64_t infoHeaderBytes = 40;
constexpr int largestSide = 4096;

// Bytes of one stored row of `width` pixels at `bits` each: padded to 4.
std::uint64_t rowBytes(std::uint64_t width, std::uint64_t bits) { return (width * bits + 31) / 32 * 4; }

// The BITMAPINFOHEADER at `at`: uncompressed, one plane, `bits` per pixel,
// rows stored bottom first. Gives the stored width and height.
struct Header {
    int width, height;
    std::uint32_t coloursUsed;
};

std::optional<Header> headerAt(const Bytes& file, std::uint64_t at, std::uint32_t bits) {
    if (!file.holds(at, infoHeaderBytes)) return std::nullopt;
    const auto field = [&](std::uint64_t offset, int count) { return *file.number(at + offset, count); };
    if (field(0, 4) != infoHeaderBytes || field(12, 2) != 1 || field(14, 2) != bits || field(16, 4) != 0)
        return std::nullopt;
    // Width and height are signed; a negative height (rows top first) is not used here.
    const std::uint32_t width = field(4, 4), height = field(8, 4);
    if (width == 0 || width > 2 * largestSide || height == 0 || height > 2 * largestSide) return std::nullopt;
    return Header{static_cast<int>(width), static_cast<int>(height), field(32, 4)};
}

Image blankImage(int width, int height) {
    return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
}

std::uint32_t& pixelOf(Image& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)];
}

// An opaque pixel from colour bytes stored blue, green, red.
std::uint32_t opaque(const Bytes& bytes, std::uint64_t at) {
    return 0xff000000u | std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 1]} << 8 | bytes[at];
}

// An icon image: header, palette of 16 colours (blue, green, red, 0),
// colour rows at 4 bits a pixel, then the mask rows at 1 bit a pixel, both
// bottom row first. A mask bit of 1 makes the pixel transparent.
std::optional<Image> iconImage(const Bytes& data) {
    const std::optional<Header> header = headerAt(data, 0, 4);
    if (!header || header->height % 2 != 0) return std::nullopt;
    const int width = header->width, height = header->height / 2;
    if (width > largestSide || height > largestSide) return std::nullopt;
    const std::uint32_t colours = header->coloursUsed == 0 ? 16 : header->coloursUsed;
    if (colours > 16) return std::nullopt;
    const std::uint64_t palette = infoHeaderBytes, colourRows = palette + 4 * colours;
    const std::uint64_t colourRow = rowBytes(static_cast<std::uint64_t>(width), 4);
    const std::uint64_t maskRows = colourRows + colourRow * static_cast<std::uint64_t>(height);
    const std::uint64_t maskRow = rowBytes(static_cast<std::uint64_t>(width), 1);
    if (!data.holds(maskRows, maskRow * static_cast<std::uint64_t>(height))) return std::nullopt;

    Image image = blankImage(width, height);
    for (int y = 0; y < height; ++y) {
        const auto stored = static_cast<std::uint64_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const auto ux = static_cast<std::uint64_t>(x);
            if (data[maskRows + stored * maskRow + ux / 8] & (0x80u >> (ux % 8))) continue; // stays 0
            const std::uint8_t pair = data[colourRows + stored * colourRow + ux / 2];
            const std::uint32_t index = ux % 2 == 0 ? pair >> 4 : pair & 0x0fu;
            if (index >= colours) return std::nullopt;
            pixelOf(image, x, y) = opaque(data, palette + 4 * index);
        }
    }
    return image;
}

std::vector<Image> iconImages(std::span<const std::uint8_t> file) {
    std::vector<Image> images;
    for (const IconEntry& entry : iconDirectory(file)) {
        std::optional<Image> image = iconImage(Bytes(entry.bytes));
        if (!image) return {};
        images.push_back(std::move(*image));
    }
    return images;
}

// A bitmap file: "BM", the file's size, two reserved words and the offset
// of the pixels; the header; then the rows at 24 bits a pixel (blue,
// green, red), bottom row first. Every pixel is opaque.
std::vector<Image> bitmapImages(const Bytes& file) {
    constexpr std::uint64_t fileHeaderBytes = 14;
    const auto offset = file.number(10, 4);
    if (!offset || file[0] != 'B' || file[1] != 'M') return {};
    const std::optional<Header> header = headerAt(file, fileHeaderBytes, 24);
    if (!header || header->width > largestSide || header->height > largestSide) return {};
    const int width = header->width, height = header->height;
    const std::uint64_t row = rowBytes(static_cast<std::uint64_t>(width), 24);
    if (!file.holds(*offset, row * static_cast<std::uint64_t>(height))) return {};

    Image image = blankImage(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint64_t stored = *offset + static_cast<std::uint64_t>(height - 1 - y) * row;
        for (int x = 0; x < width; ++x) {
            pixelOf(image, x, y) = opaque(file, stored + 3 * static_cast<std::uint64_t>(x));
        }
    }
    std::vector<Image> images;
    images.push_back(std::move(image));
    return images;
}

} // namespace

// An icon file: reserved 0, type 1, the image count, then a 16-byte
// directory entry per image: width and height (0 for 256), then, at 8 and
// 12, the image's length and offset in the file.
std::vector<IconEntry> iconDirectory(std::span<const std::uint8_t> bytes) {
    constexpr std::uint64_t headerBytes = 6, entryBytes = 16;
    const Bytes file(bytes);
    const auto reserved = file.number(0, 2), type = file.number(2, 2), count = file.number(4, 2);
    if (!count || *reserved != 0 || *type != 1 || *count == 0) return {};
    const auto side = [](std::uint8_t stored) { return stored == 0 ? 256 : int{stored}; };
    std::vector<IconEntry> entries;
    for (std::uint64_t i = 0; i < *count; ++i) {
        const std::uint64_t entry = headerBytes + i * entryBytes;
        const auto length = file.number(entry + 8, 4), offset = file.number(entry + 12, 4);
        if (!length || !offset || !file.holds(*offset, *length)) return {};
        entries.push_back({side(file[entry]), side(file[entry + 1]),
                           bytes.subspan(static_cast<std::size_t>(*offset), static_cast<std::size_t>(*length))});
    }
    return entries;
}

std::vector<Image> imagesOf(const Picture& picture) {
    return picture.format == PictureFormat::Icon ? iconImages(picture.bytes) : bitmapImages(Bytes(picture.bytes));
}

const Image* naturalImage(std::span<const Image> images) { return images.empty() ? nullptr : &images.front(); }

const Image* imageNear(std::span<const Image> images, int side) {
    const Image* best = nullptr;
    for (const Image& image : images)
        if (!best || std::abs(image.width - side) < std::abs(best->width - side)) best = &image;
    return best;
}

} // namespace toolkit
