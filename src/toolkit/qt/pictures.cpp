#include "toolkit/qt/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace toolkit::qt {

namespace {
QByteArray bytesOf(const Picture& p) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(p.bytes.data()), static_cast<qsizetype>(p.bytes.size()));
}

const char* formatOf(const Picture& p) { return p.format == PictureFormat::Icon ? "ico" : "bmp"; }

template <class F>
void forEachImage(const Picture& p, F&& f) {
    QByteArray data = bytesOf(p);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, formatOf(p));
    do {
        QImage image = reader.read();
        if (image.isNull()) break;
        f(image.convertToFormat(QImage::Format_ARGB32));
    } while (reader.jumpToNextImage());
}
} // namespace

const QPixmap& PictureCache::pixmap(const Picture& picture) {
    auto [it, fresh] = pixmaps_.try_emplace(&picture);
    if (fresh) {
        forEachImage(picture, [&](const QImage& image) {
            if (it->second.isNull()) it->second = QPixmap::fromImage(image);
        });
    }
    return it->second;
}

const QIcon& PictureCache::icon(const Picture& picture) {
    auto [it, fresh] = icons_.try_emplace(&picture);
    if (fresh) forEachImage(picture, [&](const QImage& image) { it->second.addPixmap(QPixmap::fromImage(image)); });
    return it->second;
}

const QCursor& PictureCache::cursor(const Picture& picture, double devicePixelRatio) {
    auto [it, fresh] = cursors_.try_emplace({&picture, devicePixelRatio});
    if (fresh) {
        const QPixmap& p = pixmap(picture);
        QPixmap scaled = p.scaled(p.size() * devicePixelRatio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        scaled.setDevicePixelRatio(devicePixelRatio);
        // The hot spot is counted in the cursor image's own pixels.
        it->second = QCursor(scaled, scaled.width() / 2, scaled.height() / 2);
    }
    return it->second;
}

} // namespace toolkit::qt
