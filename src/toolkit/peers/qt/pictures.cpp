#include "toolkit/peers/qt/pictures.h"

#include <QPixmap>

#include "toolkit/peers/qt/paint.h"

namespace toolkit::qt {

const QIcon& PictureCache::icon(const Picture& picture) {
    auto [it, fresh] = icons_.try_emplace(&picture);
    if (fresh)
        for (const Image& image : imagesOf(picture)) it->second.addPixmap(QPixmap::fromImage(toQImage(image)));
    return it->second;
}

QCursor toQCursor(const CursorShape& shape, double devicePixelRatio) {
    QPixmap pixmap = QPixmap::fromImage(toQImage(*shape.image));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // The hot spot is counted in the cursor image's own pixels.
    return QCursor(pixmap, shape.hotX, shape.hotY);
}

} // namespace toolkit::qt
