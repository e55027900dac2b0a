// desktop-icons <folder>: writes the program icon for the desktop, made from
// the globe icon built into the program:
//   <folder>/hicolor/<N>x<N>/apps/mirufea.png  each of its images as a PNG,
//   and the larger sizes by whole-number scaling
// Icon themes take PNGs only, one per size, so each image of the icon file
// (32 x 32 and 16 x 16) becomes its own PNG with the mask as transparency.
// The larger sizes repeat each pixel (the pixel art stays crisp): 64, 128
// and 256 from the 32 x 32 image, 48 from the 16 x 16 one (3 times).
#include "pictures/pictures.h"
#include "toolkit/model/picture.h"
#include "toolkit/drawing/scaling.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <map>
#include <set>

namespace {

constexpr int expectedSizes[] = {16, 32};

struct Enlargement {
    int size;   // of the PNG
    int source; // the icon image it repeats the pixels of
};
constexpr Enlargement enlargements[] = {{48, 16}, {64, 32}, {128, 32}, {256, 32}};

QImage toQImage(const toolkit::Image& i) {
    return QImage(reinterpret_cast<const uchar*>(i.pixels.data()), i.width, i.height, QImage::Format_ARGB32).copy();
}

bool writePng(const QString& folder, const QImage& image) {
    const QString dir = QString("%1/hicolor/%2x%2/apps").arg(folder).arg(image.width());
    if (QDir().mkpath(dir) && image.convertToFormat(QImage::Format_ARGB32).save(dir + "/mirufea.png", "png"))
        return true;
    std::fprintf(stderr, "desktop-icons: cannot write %s/mirufea.png\n", qPrintable(dir));
    return false;
}

// Writes every image of the icon as a PNG, and its enlargements; returns
// the sizes of the icon's images.
std::set<int> writePngs(const QString& folder, const toolkit::Picture& icon) {
    std::set<int> written;
    std::map<int, toolkit::Image> images;
    for (const toolkit::Image& i : toolkit::imagesOf(icon)) {
        if (i.width != i.height) break;
        if (!writePng(folder, toQImage(i))) return {};
        written.insert(i.width);
        images[i.width] = i;
    }
    for (const Enlargement& e : enlargements) {
        const auto source = images.find(e.source);
        if (source == images.end()) return {};
        if (!writePng(folder, toQImage(toolkit::scaleImage(source->second, e.size, e.size)))) return {};
    }
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: desktop-icons <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const std::set<int> written = writePngs(folder, pictures::globeIcon());
    if (written != std::set<int>(std::begin(expectedSizes), std::end(expectedSizes))) {
        std::fprintf(stderr, "desktop-icons: the globe icon does not hold one 16 x 16 "
                             "and one 32 x 32 image\n");
        return 1;
    }
    return 0;
}
