// The built-in pictures, read back the way the program's windows read them:
// the toolkit's own reader decodes every file, and the counts, boxes and
// pixels are taken from its images. Qt's ICO and BMP readers read the same
// files as a second opinion, and the raw bytes are parsed as well, to check
// the file layout itself.
#include "pictures/encode.h"
#include "pictures/pictures.h"
#include "toolkit/model/picture.h"
#include "toolkit/peers/qt/paint.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using toolkit::Picture;
using toolkit::PictureFormat;

// ---- colours -------------------------------------------------------------
// Colours are compared as red, green and blue alone, without alpha.

constexpr QRgb rgb(int red, int green, int blue) { return qRgb(red, green, blue) & RGB_MASK; }

// With the alpha stripped, black is 0, which is also what a transparent pixel without colour
// gives. A test comparing colours in an icon therefore has to check qAlpha as well.
constexpr QRgb black = rgb(0, 0, 0);
constexpr QRgb white = rgb(255, 255, 255);
constexpr QRgb lightGrey = rgb(192, 192, 192);
constexpr QRgb grey = rgb(128, 128, 128);
constexpr QRgb darkRed = rgb(128, 0, 0);
constexpr QRgb darkBlue = rgb(0, 0, 128);
constexpr QRgb blue = rgb(0, 0, 255);
constexpr QRgb green = rgb(0, 255, 0);
constexpr QRgb yellow = rgb(255, 255, 0);
constexpr QRgb magenta = rgb(255, 0, 255);

// The standard 16-colour palette of 4-bit Windows bitmaps, in its order.
const std::vector<QRgb> standardPalette = {
    black,     darkRed, rgb(0, 128, 0), rgb(128, 128, 0), darkBlue, rgb(128, 0, 128),
    rgb(0, 128, 128), grey, lightGrey, rgb(255, 0, 0), green, yellow,
    blue,      magenta, rgb(0, 255, 255), white,
};

// Gives distinct colours distinct texts, so comparing two names is as strict as comparing two
// colours and reads better in a failure. Colours without a name come out in hexadecimal without
// leading zeros: rgb(0, 128, 0) gives "8000".
std::string nameOf(QRgb colour) {
    static const std::map<QRgb, std::string> names = {
        {black, "black"},       {white, "white"},      {lightGrey, "light grey"},
        {grey, "grey"},         {darkRed, "dark red"}, {darkBlue, "dark blue"},
        {blue, "blue"},         {green, "green"},      {yellow, "yellow"},
        {magenta, "magenta"}};
    const auto it = names.find(colour & RGB_MASK);
    return it != names.end() ? it->second : QString::number(colour & RGB_MASK, 16).toStdString();
}

// ---- reading the pictures -------------------------------------------------

struct NamedPicture {
    // Besides labelling failures, the address of this string is the cache key in decoded(). Copies
    // of a NamedPicture share the pointer and so share the decoded images.
    const char* name;
    // Holding the function rather than the picture means that filling these tables at start-up
    // calls nothing; the picture is fetched when a test runs.
    const Picture& (*get)();
    const char* fileName; // as the build writes it
};

const NamedPicture globe{"globe", pictures::globeIcon, "globe.ico"};
const NamedPicture airliner{"airliner", pictures::airlinerIcon, "airliner.ico"};
const NamedPicture planet{"planet", pictures::planetBitmap, "planet.bmp"};
const NamedPicture blackSquare{"black square", pictures::blackSquareIcon, "black-square.ico"};
const NamedPicture shuttle{"shuttle", pictures::shuttleIcon, "shuttle.ico"};
// For the tests that treat icons and the bitmap alike. A new picture also needs its entry in
// layouts and contents, or the layout and pixel tests pass it by.
const NamedPicture allPictures[] = {globe, airliner, planet, blackSquare, shuttle};

// Reads a little-endian number of up to 4 bytes; more would shift the high ones out. The caller
// must make sure that at + count lies within the bytes, since the span's index is not checked
// here.
std::uint32_t readLe(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    // Starts at the highest byte and shifts it up as the lower ones follow: the bytes e8 02 give
    // 0x02, then 0x02e8, which is 744. Testing before the decrement lets the unsigned index stop
    // after 0 instead of wrapping.
    for (std::size_t i = count; i-- > 0;) {
        value = value << 8 | bytes[at + i];
    }
    return value;
}

// Every image of the file, decoded by Qt's own readers, in 32-bit ARGB.
std::vector<QImage> decodeWithQt(const Picture& picture) {
    // fromRawData does not copy, so the picture's bytes must stay in place while the reader works.
    // The images returned own their pixels and do not depend on them.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(picture.bytes.data()),
                                              static_cast<qsizetype>(picture.bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture.format == PictureFormat::Icon ? "ico" : "bmp");
    std::vector<QImage> images;
    // A reader whose format has no notion of several images reports a count of 0, so at least one
    // read is tried.
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        // The reader starts at the first image, so jumping is needed from the second on. A failed
        // jump or read ends the loop with a short list, which the caller notices by comparing the
        // number of images.
        if (i > 0 && !reader.jumpToImage(i)) {
            break;
        }
        QImage image = reader.read();
        if (image.isNull()) {
            break;
        }
        // One common format with straight alpha, so that pixels can be compared as whole values
        // whatever depth the reader delivered.
        images.push_back(image.convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

// Every image of the file as the toolkit reads it for the windows.
std::vector<QImage> decode(const Picture& picture) {
    std::vector<QImage> images;
    // The order of imagesOf is kept: the image numbers in the tables below index this list, 0
    // being the 32-pixel image and 1, where there is one, the 16-pixel image.
    for (const toolkit::Image& image : toolkit::imagesOf(picture)) images.push_back(toolkit::qt::toQImage(image));
    return images;
}

// Decodes a picture the first time it is asked for and hands out references into the cache
// afterwards. They stay valid while other pictures are added, because a std::map does not move its
// elements. The image number must not be negative.
const QImage& decoded(const NamedPicture& picture, int image) {
    static std::map<const char*, std::vector<QImage>> cache;
    auto it = cache.find(picture.name);
    if (it == cache.end()) {
        it = cache.emplace(picture.name, decode(picture.get())).first;
    }
    // An image the file does not hold comes back as a null QImage of size 0x0, so a size check in
    // the test fails instead of an index running past the list.
    static const QImage none;
    return image < static_cast<int>(it->second.size()) ? it->second[image] : none;
}

// A pixel stands out from the background: opaque in an icon, not black in
// the bitmap (whose black background is opaque).
bool isFigure(const NamedPicture& picture, QRgb pixel) {
    // A black pixel of an icon does belong to the figure, as the black square shows: its box
    // covers the whole 32x32 cell.
    return picture.get().format == PictureFormat::Icon ? qAlpha(pixel) == 255
                                                        : (pixel & RGB_MASK) != black;
}

// Both ends are inclusive: left 0 and right 31 span 32 pixels. Rows count down from the top.
struct Box {
    int left, right, top, bottom;
    friend bool operator==(const Box&, const Box&) = default;
};

// GoogleTest finds this operator when a comparison of boxes fails; without it the message would
// show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "x " << box.left << "-" << box.right << ", y " << box.top << "-" << box.bottom;
}

// Smallest box around the pixels for which `take` holds.
Box boxOf(const QImage& image, const std::function<bool(QRgb)>& take) {
    // Starts inside out, so the first pixel taken sets all four sides: a pixel at 5,7 gives 5-5
    // and 7-7. If none is taken, a 32x32 image keeps left 32 and right -1, which equals no box in
    // the tables.
    Box box{image.width(), -1, image.height(), -1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (take(image.pixel(x, y))) {
                box = {std::min(box.left, x), std::max(box.right, x), std::min(box.top, y),
                       std::max(box.bottom, y)};
            }
        }
    }
    return box;
}

// ---- file layout ----------------------------------------------------------

struct Layout {
    NamedPicture picture;
    // An empty list marks a bitmap, and the icon tests skip such an entry.
    std::vector<int> imageSizes; // icons: in directory order
};

// The sizes here set how many directory entries and bytes the layout tests expect, so their order
// has to be that of the file.
const Layout layouts[] = {
    {globe, {32, 16}}, {airliner, {32, 16}}, {planet, {}}, {blackSquare, {32}}, {shuttle, {32, 16}},
};

// The format each picture declares is what its bytes are: the peers decode
// by it.
TEST(PictureFiles, EachPictureDeclaresTheFormatOfItsBytes) {
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.picture.name);
        const Picture& picture = l.picture.get();
        const bool bitmap = picture.bytes[0] == 'B' && picture.bytes[1] == 'M';
        // Ties the table to the bytes too: a bitmap entered with icon sizes, or an icon entered
        // without them, fails here before the other tests rely on the list.
        EXPECT_EQ(bitmap, l.imageSizes.empty());
        EXPECT_EQ(picture.format, bitmap ? PictureFormat::Bitmap : PictureFormat::Icon);
    }
}

// Walks the directory and the images side by side, keeping a running offset of where the next
// image has to start. Each entry is checked against its own image header, so the two descriptions
// of one image cannot drift apart.
TEST(PictureFiles, IconHeadersDirectoriesAndImageHeadersFollowTheIconFormat) {
    for (const Layout& l : layouts) {
        if (l.imageSizes.empty()) {
            continue;
        }
        SCOPED_TRACE(l.picture.name);
        const auto bytes = l.picture.get().bytes;
        EXPECT_EQ(readLe(bytes, 0, 2), 0u);
        EXPECT_EQ(readLe(bytes, 2, 2), 1u) << "type 1: icon, not cursor";
        // Stops the test on a mismatch, because the loop below reads one directory entry and one
        // image for each size in the table.
        ASSERT_EQ(readLe(bytes, 4, 2), l.imageSizes.size());
        // The first image follows the 6-byte header and the 16-byte entries: at 38 with two
        // images, at 22 with one.
        std::size_t offset = 6 + 16 * l.imageSizes.size();
        for (std::size_t i = 0; i < l.imageSizes.size(); ++i) {
            const std::size_t entry = 6 + 16 * i;
            const auto size = static_cast<std::uint32_t>(l.imageSizes[i]);
            // A header of 40 bytes, 16 palette entries of 4, then colour rows and mask rows: 40 +
            // 64 + 32 * 16 + 32 * 4 = 744, and 40 + 64 + 16 * 8 + 16 * 4 = 296.
            const std::uint32_t imageBytes = size == 32 ? 744 : 296;
            EXPECT_EQ(bytes[entry], size);
            EXPECT_EQ(bytes[entry + 1], size);
            EXPECT_EQ(bytes[entry + 2], 16) << "colour count";
            EXPECT_EQ(bytes[entry + 3], 0);
            EXPECT_EQ(readLe(bytes, entry + 4, 2), 1u) << "planes";
            EXPECT_EQ(readLe(bytes, entry + 6, 2), 4u) << "bits per pixel";
            EXPECT_EQ(readLe(bytes, entry + 8, 4), imageBytes);
            // The stored offset must equal the running sum, which rules out gaps and overlaps
            // between the images.
            EXPECT_EQ(readLe(bytes, entry + 12, 4), offset);
            EXPECT_EQ(readLe(bytes, offset, 4), 40u) << "BITMAPINFOHEADER";
            EXPECT_EQ(readLe(bytes, offset + 4, 4), size);
            EXPECT_EQ(readLe(bytes, offset + 8, 4), 2 * size) << "colour rows and mask rows";
            EXPECT_EQ(readLe(bytes, offset + 12, 2), 1u);
            EXPECT_EQ(readLe(bytes, offset + 14, 2), 4u);
            EXPECT_EQ(readLe(bytes, offset + 16, 4), 0u) << "uncompressed";
            for (std::size_t c = 0; c < 16; ++c) { // stored as blue, green, red, 0
                // The palette starts right after the 40-byte header, 4 bytes to a colour: entry
                // 12, blue, lies 88 bytes into the image.
                const std::size_t at = offset + 40 + 4 * c;
                EXPECT_EQ(rgb(bytes[at + 2], bytes[at + 1], bytes[at]), standardPalette[c])
                    << "palette entry " << c;
                EXPECT_EQ(bytes[at + 3], 0);
            }
            offset += imageBytes;
        }
        // The last image must end where the file does: 38 + 744 + 296 = 1078 bytes for an icon of
        // two images.
        EXPECT_EQ(offset, bytes.size());
    }
}

TEST(PictureFiles, BitmapHeaderFollowsTheBitmapFormat) {
    const auto bytes = pictures::planetBitmap().bytes;
    // 14 bytes of file header, 40 of bitmap header and 32 rows of 32 * 3 = 96 bytes, which is a
    // multiple of 4 and needs no padding: 54 + 3072 = 3126. A wrong size stops the test before the
    // reads below.
    ASSERT_EQ(bytes.size(), 3126u);
    // The values are as readLe returns them, first byte lowest, so the letters B and M are
    // expected as 0x4d42.
    const struct {
        const char* field;
        std::size_t at, size;
        std::uint32_t value;
    } fields[] = {
        {"magic", 0, 2, 'B' | 'M' << 8}, {"file size", 2, 4, 3126}, {"reserved", 6, 4, 0},
        {"pixel offset", 10, 4, 54},     {"header size", 14, 4, 40}, {"width", 18, 4, 32},
        {"height (bottom-up)", 22, 4, 32}, {"planes", 26, 2, 1},   {"bits per pixel", 28, 2, 24},
        {"compression", 30, 4, 0},       {"pixel bytes", 34, 4, 3072}, {"x per metre", 38, 4, 3790},
        {"y per metre", 42, 4, 3800},    {"colours used", 46, 4, 0},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(readLe(bytes, f.at, f.size), f.value) << f.field;
    }
}

// The colour and mask rows of every icon image, read straight from the bytes:
// no mask bit lies over a coloured pixel, and the windows show exactly the
// mask's pixels as transparent and every other pixel in its palette colour.
TEST(PictureFiles, IconMasksCoverOnlyBlackAndMatchWhatTheWindowsShow) {
    for (const Layout& l : layouts) {
        // The bitmap has no sizes in the table, so this loop does nothing for it.
        for (std::size_t i = 0; i < l.imageSizes.size(); ++i) {
            SCOPED_TRACE(std::string(l.picture.name) + " image " + std::to_string(i));
            const auto bytes = l.picture.get().bytes;
            const int size = l.imageSizes[i];
            // The image's offset is the last field of its 16-byte directory entry, 12 bytes in: at
            // 18 for the first image and at 34 for the second.
            const std::size_t image = readLe(bytes, 6 + 16 * i + 12, 4);
            // Skips the 40-byte header and the palette of 16 * 4 bytes.
            const std::size_t colourRows = image + 40 + 64;
            // Two pixels share a byte, giving rows of 16 or 8 bytes. Both are multiples of 4, so
            // no padding has to be added; another size might need it.
            const std::size_t colourRowBytes = size / 2;
            const std::size_t maskRows = colourRows + colourRowBytes * size;
            const std::size_t maskRowBytes = 4; // 16 or 32 bits, padded to 4 bytes
            const QImage& shown = decoded(l.picture, static_cast<int>(i));
            // Has to stop the test: an image that was not decoded is null and has no pixels to
            // read in the loops below.
            ASSERT_EQ(shown.size(), QSize(size, size));
            // Errors are counted and reported once per image, with the position of the first,
            // instead of in up to 1024 separate messages.
            int maskOverColour = 0, shownOtherwise = 0;
            std::string firstWrong;
            for (int y = 0; y < size; ++y) {
                // In a 32-pixel image, row 0 as shown is stored row 31. Colour rows and mask rows
                // are both stored this way round.
                const std::size_t stored = static_cast<std::size_t>(size - 1 - y); // bottom-up
                for (int x = 0; x < size; ++x) {
                    const std::uint8_t pair = bytes[colourRows + stored * colourRowBytes + x / 2];
                    // The left pixel of a pair is in the high four bits: x 4 and x 5 share byte 2
                    // of the row, x 4 in the high half and x 5 in the low one.
                    const int index = x % 2 == 0 ? pair >> 4 : pair & 0x0f;
                    // The highest bit of a mask byte is its leftmost pixel: x 10 is in byte 1,
                    // under 0x80 >> 2 = 0x20.
                    const bool mask = bytes[maskRows + stored * maskRowBytes + x / 8] & (0x80 >> x % 8);
                    const QRgb pixel = shown.pixel(x, y);
                    const bool shownRight = mask ? qAlpha(pixel) == 0
                                                  : qAlpha(pixel) == 255 &&
                                                        (pixel & RGB_MASK) == standardPalette[index];
                    // Index 0 is black in the standard palette. Windows combines the colours under
                    // a set mask bit with the screen by exclusive or, so another colour there
                    // would tint the background instead of letting it through.
                    const bool wrong[] = {mask && index != 0, !shownRight};
                    maskOverColour += wrong[0];
                    shownOtherwise += wrong[1];
                    // One position serves both counts: it is the first pixel, from the top and
                    // from the left, at which either check failed.
                    if ((wrong[0] || wrong[1]) && firstWrong.empty()) {
                        firstWrong = "first at " + std::to_string(x) + "," + std::to_string(y);
                    }
                }
            }
            EXPECT_EQ(maskOverColour, 0) << "mask bits over coloured pixels, " << firstWrong;
            EXPECT_EQ(shownOtherwise, 0) << "pixels shown otherwise, " << firstWrong;
        }
    }
}

TEST(PictureFiles, TheBuildWritesTheEmbeddedBytes) {
    for (const NamedPicture& picture : allPictures) {
        SCOPED_TRACE(picture.fileName);
        // Binary mode keeps the bytes as they are; in text mode Windows would alter those that
        // look like line ends.
        std::ifstream in(std::filesystem::path(PICTURES_OUTPUT_DIR) / picture.fileName,
                         std::ios::binary);
        ASSERT_TRUE(in) << "not written to " << PICTURES_OUTPUT_DIR;
        const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in), {}};
        const auto embedded = picture.get().bytes;
        // Given both ends of both ranges, std::equal also compares the lengths, so a file that is
        // cut short or has extra bytes fails.
        EXPECT_TRUE(std::equal(written.begin(), written.end(), embedded.begin(), embedded.end()));
    }
}

TEST(PictureFiles, IconImagesAreFoundThroughTheDirectory) {
    const auto file = pictures::globeIcon().bytes;
    const auto images = toolkit::iconDirectory(file);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].width, 32);
    EXPECT_EQ(images[0].height, 32);
    // Comparing addresses, not contents, shows that an entry is a view into the file's bytes and
    // not a copy. The file has to outlive the entries.
    EXPECT_EQ(images[0].bytes.data(), file.data() + 38);
    EXPECT_EQ(images[0].bytes.size(), 744u);
    EXPECT_EQ(images[1].width, 16);
    EXPECT_EQ(images[1].height, 16);
    EXPECT_EQ(images[1].bytes.data(), file.data() + 38 + 744);
    EXPECT_EQ(images[1].bytes.size(), 296u);
    EXPECT_TRUE(toolkit::iconDirectory(pictures::planetBitmap().bytes).empty());
    // The first image ends at 38 + 744 = 782 and is still whole in these 1000 bytes. One entry
    // that reaches past the end nevertheless empties the entire directory.
    EXPECT_TRUE(toolkit::iconDirectory(file.first(1000)).empty()) << "second image cut off";
}

// ---- what the pictures show -----------------------------------------------

struct Content {
    NamedPicture picture;
    int image;
    int size;
    // Together these make size * size, for instance 812 + 212 = 1024 for the large globe.
    int opaque, transparent;
    Box box;                              // of the figure (see isFigure)
    // Transparent pixels are not counted here, so where no count is -1 the counts add up to
    // opaque: 466 + 258 + 88 = 812.
    std::map<QRgb, int> colours;          // pixels per colour; -1: used, count not fixed
};

const Content contents[] = {
    {globe, 0, 32, 812, 212, {0, 31, 0, 31}, {{blue, 466}, {green, 258}, {black, 88}}},
    {globe, 1, 16, 208, 48, {0, 15, 0, 15}, {{blue, 95}, {green, 69}, {black, 44}}},
    {airliner, 0, 32, 438, 586, {0, 31, 3, 29},
     {{white, 175}, {black, 121}, {lightGrey, 80}, {grey, 50}, {darkBlue, 7}, {blue, 5}}},
    {airliner, 1, 16, 132, 124, {0, 15, 1, 14},
     {{white, -1}, {black, -1}, {lightGrey, -1}, {grey, -1}, {darkBlue, -1}, {blue, -1}}},
    {planet, 0, 32, 1024, 0, {2, 25, 4, 28},
     {{black, 741}, {blue, 136}, {magenta, 98}, {yellow, 49}}},
    {blackSquare, 0, 32, 1024, 0, {0, 31, 0, 31}, {{black, 1024}}},
    {shuttle, 0, 32, 670, 354, {1, 30, 0, 31},
     {{black, 219}, {white, 210}, {lightGrey, 107}, {grey, 68}, {darkRed, 58}, {blue, 4},
      {darkBlue, 4}}},
    {shuttle, 1, 16, 180, 76, {0, 15, 0, 15},
     {{black, -1}, {white, -1}, {lightGrey, -1}, {grey, -1}, {darkRed, -1}, {blue, -1},
      {darkBlue, -1}}},
};

TEST(PictureContent, EveryFileHoldsItsImagesAndNoOthers) {
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.picture.name);
        const std::vector<QImage> images = decode(l.picture.get());
        // Stands in for the bitmap's empty list: one image of 32x32.
        const std::vector<int> sizes = l.imageSizes.empty() ? std::vector<int>{32} : l.imageSizes;
        ASSERT_EQ(images.size(), sizes.size());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            EXPECT_EQ(images[i].size(), QSize(sizes[i], sizes[i]));
        }
    }
}

// Counts each image pixel by pixel and compares the result with its row in contents. Colours are
// checked in both directions, so neither an extra colour nor a missing one goes unnoticed.
TEST(PictureContent, CountsColoursAndBoxesAreAsDrawn) {
    for (const Content& c : contents) {
        SCOPED_TRACE(std::string(c.picture.name) + " " + std::to_string(c.size) + "x" +
                     std::to_string(c.size));
        const QImage& image = decoded(c.picture, c.image);
        ASSERT_EQ(image.size(), QSize(c.size, c.size));
        int opaque = 0, transparent = 0;
        std::map<QRgb, int> colours;
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) == 255) {
                    ++opaque;
                    ++colours[pixel & RGB_MASK];
                } else {
                    // Icon masks know just on and off, so an alpha between 0 and 255 is an error.
                    // Such a pixel is still counted as transparent, which keeps the loop going.
                    EXPECT_EQ(qAlpha(pixel), 0) << "half transparent at " << x << "," << y;
                    ++transparent;
                }
            }
        }
        EXPECT_EQ(opaque, c.opaque);
        EXPECT_EQ(transparent, c.transparent);
        for (const auto& [colour, count] : colours) {
            // Stops at a colour that is not in the table, because at() below would throw for it.
            ASSERT_TRUE(c.colours.contains(colour)) << "unexpected colour " << nameOf(colour);
            if (c.colours.at(colour) >= 0) {
                EXPECT_EQ(count, c.colours.at(colour)) << nameOf(colour);
            }
        }
        // The other direction: a colour of the table must occur at least once. For the entries
        // with -1 this is the check that they are used.
        for (const auto& [colour, count] : c.colours) {
            EXPECT_TRUE(colours.contains(colour)) << "no " << nameOf(colour) << " pixel";
        }
        // For the planet the box leaves out black, so black marks and background do not widen it
        // although they are opaque.
        EXPECT_EQ(boxOf(image, [&](QRgb p) { return isFigure(c.picture, p); }), c.box);
    }
}

// Single pixels that pin down where things are: a picture drawn upside down,
// mirrored, shifted by one or with colours swapped fails here.
constexpr QRgb anyOpaque = 0x01000000; // stands for "opaque, any colour"
// Both markers lie above the 24 bits of a colour, so neither can equal one made by rgb(). 0 would
// not do for "transparent", since it is black.
constexpr QRgb clear = 0x02000000;     // stands for "transparent"

struct Spot {
    NamedPicture picture;
    int image, x, y;
    QRgb expected;
    const char* what;
};

// Many spots come in pairs on either side of an edge. In the top row of the globe, 12 and 19 are
// black while 11 and 20 are clear, so moving the picture sideways by one pixel breaks at least one
// of them.
const Spot spots[] = {
    // The globe's rim touches each edge of the cell over x or y 12-19 only.
    {globe, 0, 11, 0, clear, "left of the rim at the top"},
    {globe, 0, 12, 0, black, "rim at the top"},
    {globe, 0, 19, 0, black, "rim at the top"},
    {globe, 0, 20, 0, clear, "right of the rim at the top"},
    {globe, 0, 0, 11, clear, "above the rim on the left"},
    {globe, 0, 0, 12, black, "rim on the left"},
    {globe, 0, 31, 19, black, "rim on the right"},
    {globe, 0, 31, 20, clear, "below the rim on the right"},
    {globe, 0, 12, 31, black, "rim at the bottom"},
    {globe, 0, 11, 31, clear, "left of the rim at the bottom"},
    {globe, 0, 8, 8, green, "North America, upper left"},
    {globe, 0, 28, 10, green, "land along the right rim"},
    {globe, 0, 19, 29, green, "tip of South America"},
    {globe, 0, 6, 24, blue, "sea, lower left"},
    {globe, 1, 4, 0, clear, "corner of the small globe"},
    {globe, 1, 5, 0, black, "rim of the small globe"},
    // The airliner's cabin windows, cockpit and nose.
    {airliner, 0, 8, 14, darkBlue, "last cabin window"},
    {airliner, 0, 12, 16, darkBlue, "cabin window"},
    {airliner, 0, 21, 20, darkBlue, "first cabin window"},
    {airliner, 0, 24, 20, blue, "cockpit window"},
    {airliner, 0, 26, 20, blue, "cockpit window"},
    {airliner, 0, 27, 18, blue, "cockpit window"},
    {airliner, 0, 27, 19, blue, "cockpit window"},
    {airliner, 0, 31, 21, anyOpaque, "nose"},
    {airliner, 0, 31, 22, anyOpaque, "nose"},
    {airliner, 0, 31, 20, clear, "above the nose"},
    {airliner, 0, 31, 23, clear, "below the nose"},
    {airliner, 0, 19, 3, clear, "left of the far wing's tip"},
    {airliner, 0, 20, 3, black, "far wing's tip"},
    {airliner, 0, 22, 3, black, "far wing's tip"},
    {airliner, 0, 23, 3, clear, "right of the far wing's tip"},
    {airliner, 0, 2, 28, anyOpaque, "near wing's tip"},
    {airliner, 0, 1, 6, white, "fin"},
    // The planet: its ring's far side, the disc and its marks.
    {planet, 0, 20, 21, yellow, "far side of the ring"},
    {planet, 0, 20, 22, yellow, "far side of the ring"},
    {planet, 0, 14, 16, blue, "middle of the disc"},
    {planet, 0, 12, 10, black, "mark near the top"},
    {planet, 0, 20, 15, black, "mark right of the centre"},
    {planet, 0, 10, 19, black, "mark at the lower left"},
    {planet, 0, 0, 0, black, "background"},
    // The shuttle: tank at the tip and down the flanks, wings, trailing edge.
    {shuttle, 0, 15, 1, darkRed, "tip of the tank"},
    {shuttle, 0, 10, 15, darkRed, "tank beside the orbiter, left"},
    {shuttle, 0, 21, 15, darkRed, "tank beside the orbiter, right"},
    {shuttle, 0, 10, 16, white, "wing below the tank's left strip"},
    {shuttle, 0, 1, 25, anyOpaque, "left wing tip"},
    {shuttle, 0, 30, 25, anyOpaque, "right wing tip"},
    {shuttle, 0, 0, 25, clear, "left of the wings"},
    {shuttle, 0, 2, 27, black, "trailing edge"},
    {shuttle, 0, 29, 27, black, "trailing edge"},
};

TEST(PictureContent, KnownPixelsAreWhereTheyBelong) {
    for (const Spot& s : spots) {
        const QRgb pixel = decoded(s.picture, s.image).pixel(s.x, s.y);
        const std::string where = std::string(s.picture.name) + " (" + std::to_string(s.x) + "," +
                                  std::to_string(s.y) + ") " + s.what;
        // The markers are sorted out first; they are not colours, and comparing them by name would
        // fail for any pixel.
        if (s.expected == clear) {
            EXPECT_EQ(qAlpha(pixel), 0) << where;
        } else if (s.expected == anyOpaque) {
            EXPECT_EQ(qAlpha(pixel), 255) << where;
        } else {
            EXPECT_EQ(qAlpha(pixel), 255) << where;
            EXPECT_EQ(nameOf(pixel), nameOf(s.expected)) << where;
        }
    }
}

// A part is the set of opaque pixels in its colours, and the box goes around all of them. A stray
// pixel of such a colour elsewhere in the picture widens the box, so this also checks that the
// colours are used nowhere outside the part.
TEST(PictureContent, PartsLieInTheirBoxes) {
    const struct {
        NamedPicture picture;
        std::set<QRgb> colours;
        Box box;
        const char* what;
    } parts[] = {
        {planet, {blue}, {8, 21, 8, 23}, "disc"},
        {planet, {magenta}, {2, 25, 4, 28}, "outline"},
        {planet, {yellow}, {4, 23, 6, 26}, "ring"},
        {airliner, {darkBlue}, {8, 21, 14, 20}, "cabin windows"},
        {airliner, {blue}, {24, 27, 18, 20}, "cockpit window"},
        {shuttle, {blue, darkBlue}, {14, 17, 6, 8}, "cockpit window"},
    };
    for (const auto& part : parts) {
        const QImage& image = decoded(part.picture, 0);
        EXPECT_EQ(boxOf(image,
                        [&](QRgb p) { return qAlpha(p) == 255 && part.colours.contains(p & RGB_MASK); }),
                  part.box)
            << part.picture.name << " " << part.what;
    }
}

// Compares the left half with the right: the alpha must match as in a mirror, while white must
// prevail on the left and the greys on the right. This catches a mirrored shuttle, which its
// symmetric outline alone would not reveal.
TEST(PictureContent, ShuttleOutlineIsSymmetricAndItsShadingIsNot) {
    for (int image : {0, 1}) {
        const QImage& shuttleImage = decoded(shuttle, image);
        const int size = shuttleImage.width();
        ASSERT_GT(size, 0);
        int unmatched = 0, whiteLeft = 0, whiteRight = 0, greyLeft = 0, greyRight = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = shuttleImage.pixel(x, y);
                // Column x is paired with size - 1 - x: 0 with 31, and 15 with 16, in the large
                // image. The loop meets each pair from both ends, so one asymmetric pair counts as
                // 2.
                unmatched += qAlpha(pixel) != qAlpha(shuttleImage.pixel(size - 1 - x, y));
                const bool left = x < size / 2;
                if (qAlpha(pixel) == 255 && (pixel & RGB_MASK) == white) {
                    (left ? whiteLeft : whiteRight)++;
                }
                if (qAlpha(pixel) == 255 &&
                    ((pixel & RGB_MASK) == lightGrey || (pixel & RGB_MASK) == grey)) {
                    (left ? greyLeft : greyRight)++;
                }
            }
        }
        EXPECT_EQ(unmatched, 0) << size << "x" << size << ": pixels without a mirror image";
        EXPECT_GT(whiteLeft, whiteRight) << size << "x" << size << ": white on the left";
        EXPECT_GT(greyRight, greyLeft) << size << "x" << size << ": grey on the right";
    }
}

// ---- the toolkit's reader ----------------------------------------------------

// Qt's readers, written by others, see the same images: same sizes, the same
// colour in every opaque pixel, and transparent pixels in the same places,
// which the toolkit leaves at 0 (no colour, straight alpha).
TEST(PictureReader, ReadsEveryImageAsQtDoes) {
    for (const NamedPicture& picture : allPictures) {
        SCOPED_TRACE(picture.name);
        // Decoded afresh rather than taken from the cache, so that the number of images can be
        // compared as well.
        const std::vector<QImage> ours = decode(picture.get()), qts = decodeWithQt(picture.get());
        ASSERT_EQ(ours.size(), qts.size());
        for (std::size_t i = 0; i < ours.size(); ++i) {
            ASSERT_EQ(ours[i].size(), qts[i].size()) << "image " << i;
            int different = 0;
            for (int y = 0; y < ours[i].height(); ++y) {
                for (int x = 0; x < ours[i].width(); ++x) {
                    const QRgb mine = ours[i].pixel(x, y), theirs = qts[i].pixel(x, y);
                    // Where Qt sees a transparent pixel, whatever colour it reports there is
                    // ignored and the toolkit's must be 0 in full. Elsewhere alpha and colour must
                    // both agree.
                    different += qAlpha(theirs) == 0 ? mine != 0 : mine != theirs;
                }
            }
            EXPECT_EQ(different, 0) << "image " << i;
        }
    }
}

// Altered copies of the real files. Each lives in memory of exactly its own
// size, so that a read past its end is caught by the address sanitizer.
std::vector<std::uint8_t> bytesOf(const NamedPicture& picture) {
    // The embedded bytes are shared by the whole program and must not change, so the alterations
    // work on a copy that the caller owns.
    const auto bytes = picture.get().bytes;
    return {bytes.begin(), bytes.end()};
}

// The counterpart of readLe: overwrites count bytes in place, lowest first, so 1078 = 0x0436 is
// stored as 36 04 00 00. The vector does not grow; at + count must lie within it.
void putLe(std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t count, std::uint32_t value) {
    for (std::size_t i = 0; i < count; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Builds a new vector from the first bytes. Shrinking the copy instead would keep its larger
// allocation, and a read past the end could go unnoticed. The size must not exceed the file's.
std::vector<std::uint8_t> cut(const NamedPicture& picture, std::size_t size) {
    auto bytes = bytesOf(picture);
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)};
}

// Alters one field and leaves the rest valid, so that a refusal can be put down to that field.
std::vector<std::uint8_t> changed(const NamedPicture& picture, std::size_t at, std::size_t count,
                                  std::uint32_t value) {
    auto bytes = bytesOf(picture);
    putLe(bytes, at, count, value);
    return bytes;
}

TEST(PictureReader, GivesNoImageForBytesItCannotRead) {
    // The globe's first image starts at 38, its second at 38 + 744; the
    // planet's header at 14 and its pixels at 54.
    const std::size_t secondEntry = 6 + 16, secondImage = 38 + 744;
    // The numbers sit right at the limits. The globe has 1078 bytes, so an entry at 1078 starts
    // just past the end, and one of 297 bytes at 782 ends one byte too far, at 1079. The offset
    // 0xffffffff plus 296 wraps to 295 in 32 bits, which a check by plain addition would let
    // through.
    const struct {
        const char* what;
        PictureFormat format;
        // Some altered values read differently in the file: 0xffffffe0 is a height of -32, which
        // means top row first, and 0x474e5089 is stored as 89 50 4e 47, the start of a PNG
        // signature. A colour count of 2 leaves the globe's blue, index 12, outside the palette.
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty icon", PictureFormat::Icon, {}},
        {"empty bitmap", PictureFormat::Bitmap, {}},
        {"icon header cut short", PictureFormat::Icon, cut(globe, 5)},
        {"directory cut short", PictureFormat::Icon, cut(globe, secondEntry + 15)},
        {"mask rows cut short", PictureFormat::Icon, cut(globe, globe.get().bytes.size() - 1)},
        {"entry pointing past the end", PictureFormat::Icon, changed(globe, secondEntry + 12, 4, 1078)},
        {"entry longer than the file", PictureFormat::Icon, changed(globe, secondEntry + 8, 4, 297)},
        {"entry offset wrapping around", PictureFormat::Icon, changed(globe, secondEntry + 12, 4, 0xffffffff)},
        {"more entries than the file holds", PictureFormat::Icon, changed(globe, 4, 2, 0xffff)},
        {"no images", PictureFormat::Icon, changed(globe, 4, 2, 0)},
        {"a cursor file", PictureFormat::Icon, changed(globe, 2, 2, 2)},
        {"8 bits per pixel", PictureFormat::Icon, changed(globe, secondImage + 14, 2, 8)},
        {"compressed", PictureFormat::Icon, changed(globe, secondImage + 16, 4, 1)},
        {"image wider than its bytes", PictureFormat::Icon, changed(globe, secondImage + 4, 4, 17)},
        {"odd stored height", PictureFormat::Icon, changed(globe, secondImage + 8, 4, 31)},
        {"colour beyond a 2-colour palette", PictureFormat::Icon, changed(globe, secondImage + 32, 4, 2)},
        {"PNG image", PictureFormat::Icon, changed(globe, secondImage, 4, 0x474e5089)},
        {"bitmap header cut short", PictureFormat::Bitmap, cut(planet, 53)},
        {"bitmap rows cut short", PictureFormat::Bitmap, cut(planet, planet.get().bytes.size() - 1)},
        {"bitmap of 32 bits per pixel", PictureFormat::Bitmap, changed(planet, 14 + 14, 2, 32)},
        {"bitmap pixels past the end", PictureFormat::Bitmap, changed(planet, 10, 4, 3126)},
        {"bitmap of a huge width", PictureFormat::Bitmap, changed(planet, 14 + 4, 4, 0x7fffffff)},
        {"bitmap stored top row first", PictureFormat::Bitmap, changed(planet, 14 + 8, 4, 0xffffffe0)},
        {"bitmap read as an icon", PictureFormat::Icon, bytesOf(planet)},
        {"icon read as a bitmap", PictureFormat::Bitmap, bytesOf(globe)},
    };
    // Several cases damage just the globe's second image and leave the first intact. The list must
    // still be empty: a file is read whole or not at all.
    for (const auto& c : cases) {
        EXPECT_TRUE(toolkit::imagesOf(Picture{c.format, c.bytes}).empty()) << c.what;
    }
    // The same reading of the unaltered copies does give images.
    EXPECT_EQ(toolkit::imagesOf(Picture{PictureFormat::Icon, bytesOf(globe)}).size(), 2u);
    // The picture holds a view of its bytes. The temporary copy lives until the end of the full
    // expression, long enough for imagesOf to read it.
    EXPECT_EQ(toolkit::imagesOf(Picture{PictureFormat::Bitmap, bytesOf(planet)}).size(), 1u);
}

TEST(PictureReader, NaturalImageAndImageNearASide) {
    const std::vector<toolkit::Image> images = toolkit::imagesOf(globe.get()); // 32, then 16
    ASSERT_EQ(images.size(), 2u);
    // Both functions return a pointer into the vector passed in, so it has to stay alive and
    // unchanged while the pointer is used.
    EXPECT_EQ(toolkit::naturalImage(images), &images[0]);
    // Side 23 is 7 away from 16 and 9 from 32, so the small image wins. Side 24 is 8 away from
    // both and goes to the 32-pixel image. Sides beyond either end get the nearest image there is.
    const struct {
        int side;
        std::size_t image;
    } cases[] = {{16, 1}, {0, 1}, {23, 1}, {24, 0}, {32, 0}, {48, 0}, {256, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(toolkit::imageNear(images, c.side), &images[c.image]) << "side " << c.side;
    }
    // With no images there is nothing to point to, so callers have to be ready for a null pointer.
    EXPECT_EQ(toolkit::naturalImage({}), nullptr);
    EXPECT_EQ(toolkit::imageNear({}, 32), nullptr);
}

// ---- the encoder refuses drawings it cannot encode --------------------------

TEST(PictureEncoder, RejectsDrawingsThatCannotBeEncoded) {
    using pictures::Drawing;
    const struct {
        const char* what;
        // Wrapped in a function so that the drawing is encoded inside EXPECT_THROW and not while
        // the table is being built, where the exception would end the test.
        std::function<void()> encode;
    } cases[] = {
        {"short row", [] { pictures::encodeIcon(Drawing<2>{"..", "."}); }},
        {"long row", [] { pictures::encodeIcon(Drawing<2>{"...", ".."}); }},
        {"unknown character", [] { pictures::encodeIcon(Drawing<2>{"..", ".x"}); }},
        {"transparent pixel in a bitmap", [] { pictures::encodeBitmap(Drawing<2>{"::", ".:"}); }},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.encode(), std::invalid_argument) << c.what;
    }
    // The counterpart to the last case: without the transparent '.', a 2x2 drawing is accepted as
    // a bitmap, so the refusal above is due to that pixel and not to the size.
    EXPECT_NO_THROW((pictures::encodeBitmap(Drawing<2>{"::", "WB"})));
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before the application object, which picks its platform plugin when it is
    // constructed. With "offscreen" the tests run on machines that have no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
