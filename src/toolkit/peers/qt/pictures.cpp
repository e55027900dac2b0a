#include "toolkit/peers/qt/pictures.h"

#include <QPixmap>

#include "toolkit/peers/qt/paint.h"

namespace toolkit::qt {

QPixmap toQPixmap(const Image& image) { return QPixmap::fromImage(toQImage(image)); }

QCursor toQCursor(const CursorShape& shape, double devicePixelRatio) {
    QPixmap pixmap = toQPixmap(*shape.image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // The hot spot is counted in the cursor image's own pixels.
    return QCursor(pixmap, shape.hotX, shape.hotY);
}

} // namespace toolkit::qt
