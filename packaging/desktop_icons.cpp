// desktop-icons <folder>: writes the program icon for the desktop, made from
// the globe icon built into the program:
//   <folder>/hicolor/<N>x<N>/apps/mirufea.png  each of its images as a PNG
// Icon themes take PNGs only, one per size, so each image of the icon file
// (32 x 32 and 16 x 16) becomes its own PNG with the mask as transparency.
#include "pictures/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdio>
#include <set>

namespace {

constexpr int expectedSizes[] = {16, 32};

QByteArray globeBytes() {
    const auto bytes = pictures::globeIcon().bytes;
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// Writes every image of the icon as a PNG; returns the sizes written.
std::set<int> writePngs(const QString& folder, QByteArray ico) {
    std::set<int> written;
    QBuffer buffer(&ico);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    do {
        const QImage image = reader.read();
        if (image.isNull() || image.width() != image.height()) {
            break;
        }
        const int size = image.width();
        const QString dir = QString("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(dir) ||
            !image.convertToFormat(QImage::Format_ARGB32).save(dir + "/mirufea.png", "png")) {
            std::fprintf(stderr, "desktop-icons: cannot write %s/mirufea.png\n", qPrintable(dir));
            return {};
        }
        written.insert(size);
    } while (reader.jumpToNextImage());
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: desktop-icons <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const std::set<int> written = writePngs(folder, globeBytes());
    if (written != std::set<int>(std::begin(expectedSizes), std::end(expectedSizes))) {
        std::fprintf(stderr, "desktop-icons: the globe icon does not hold one 16 x 16 "
                             "and one 32 x 32 image\n");
        return 1;
    }
    return 0;
}
