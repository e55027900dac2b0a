#pragma once
// On X11 a window's frames are drawn by the X server from pictures uploaded
// once: no image of the window goes through Qt's buffer at each frame.
#include <QPixmap>
#include <QRect>
#include <memory>
#include <span>

#include <cstdint>
#include <optional>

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

// When the X server made the last mouse press, the frame it showed was
// drawn from requests it had carried out (every X event carries the
// sequence number of the last request of the program's it had carried
// out). The time (on the steady clock, in nanoseconds) the program sent
// the first frame the server had not yet drawn then: the press was made
// before that frame was on the screen. Nothing: every frame sent had been
// drawn, or no frame was drawn this way.
std::optional<std::int64_t> firstFrameUndrawnAtPress();

} // namespace toolkit::qt
