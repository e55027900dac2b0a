#pragma once
// The top-level widget that shows a window: its background and the pictures
// on its surface, drawn by the window itself rather than as child widgets.
// Pictures are drawn where the model's last frame showed them; a frame
// redraws its region, the pictures' old and new places, at once.
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <span>
#include <vector>

#include "toolkit/linux/server_frames.h"
#include "toolkit/pixels.h"

namespace toolkit::qt {

// What the windows drew, for the benchmark and the tests that guard the
// cost of the drift.
struct PaintCounts {
    long paints = 0;       // drawings of a region (paint events and frames)
    long long pixels = 0;  // their area, in device-independent pixels
};

inline QRect toQRect(const PixelRect& r) { return {r.left, r.top, r.width, r.height}; }

class FormWidget final : public QWidget {
public:
    explicit FormWidget(PaintCounts& counts);
    ~FormWidget() override;

    // Images are numbered in the order they are added, which is also the
    // order they are drawn in (Window::surfaceOrder): a later image lies
    // on top.
    int addImage();
    void setImage(int image, const QPixmap& pixmap);
    // Where the image is drawn; an empty rectangle: nowhere.
    void placeImage(int image, QRect at) { images_.at(image).at = at; }
    // Redraws the region (client twips) now, from the images' places.
    void present(std::span<const Area> region);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class Rects>
    void count(const Rects& region);
    bool drawsOnServer();
    void redrawPictures();

    PaintCounts& counts_;
    std::vector<SurfaceImage> images_;
    std::vector<QRect> frame_; // the frame's region in pixels, kept from frame to frame
    std::unique_ptr<ServerFrames> server_; // on X11 (toolkit/linux/server_frames.h)
    QRegion buffered_; // where Qt's buffer holds pictures, with server frames
    bool serverChecked_ = false;
};

} // namespace toolkit::qt
