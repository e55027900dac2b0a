#include "toolkit/qt/pictures.h"

#include <QImage>

namespace toolkit::qt {

namespace {
QPixmap pixmapOf(const Image& image) {
    const QImage view(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                      image.width * 4, QImage::Format_ARGB32);
    return QPixmap::fromImage(view.copy()); // its own pixels: the view lives as long as this call
}
} // namespace

const PictureCache::Shown& PictureCache::shown(const Picture& picture) {
    auto [it, fresh] = shown_.try_emplace(&picture);
    if (fresh) {
        const std::vector<Image> images = imagesOf(picture);
        for (const Image& image : images) it->second.icon.addPixmap(pixmapOf(image));
        if (const Image* natural = naturalImage(images)) it->second.natural = pixmapOf(*natural);
    }
    return it->second;
}

const QPixmap& PictureCache::pixmap(const Picture& picture) { return shown(picture).natural; }

const QIcon& PictureCache::icon(const Picture& picture) { return shown(picture).icon; }

const QCursor& PictureCache::cursor(const Picture& picture, double devicePixelRatio) {
    auto [it, fresh] = cursors_.try_emplace({&picture, devicePixelRatio});
    if (fresh) {
        const QPixmap& p = pixmap(picture);
        QPixmap scaled = p.scaled(p.size() * devicePixelRatio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        scaled.setDevicePixelRatio(devicePixelRatio);
        // The hot spot is counted in the cursor image's own pixels.
        it->second = QCursor(scaled, cursorHotSpot(scaled.width()), cursorHotSpot(scaled.height()));
    }
    return it->second;
}

} // namespace toolkit::qt
