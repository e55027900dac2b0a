#pragma once
// On X11 a window's frames are drawn by the X server from pictures uploaded
// once: no image of the window goes through Qt's buffer at each frame.
#include <QPixmap>
#include <QRect>
#include <memory>
#include <span>

class QWidget;

namespace toolkit::qt {

// A picture on a window's surface and where it is drawn (empty: nowhere).
struct SurfaceImage {
    QPixmap pixmap;
    QRect at;
};

class ServerFrames {
public:
    virtual ~ServerFrames() = default;
    // Nothing where the window cannot be drawn this way (another platform,
    // a scaled screen, a visual other than 24-bit true colour).
    static std::unique_ptr<ServerFrames> make(QWidget& widget);
    // Draws the rectangles of the region (window pixels) straight onto the
    // window: the background, then every image over it in order, each
    // through its mask.
    virtual void draw(std::span<const QRect> region, std::span<const SurfaceImage> images, QRgb background) = 0;
};

} // namespace toolkit::qt
