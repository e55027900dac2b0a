#pragma once
// The top-level widget that shows a window: its background and the images
// on its surface, drawn by the window itself rather than as child widgets,
// so that a moving picture costs a repaint of its old and new place only.
#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace toolkit::qt {

// What the windows asked the screen to paint, for the benchmark and the
// tests that guard the cost of the drift.
struct PaintCounts {
    long paints = 0;       // paint events
    long long pixels = 0;  // their area, in device-independent pixels
};

class FormWidget final : public QWidget {
public:
    explicit FormWidget(PaintCounts& counts);

    // Images are numbered in the order they are added, which is also the
    // order they are drawn in: a later image lies on top.
    int addImage();
    void setImage(int image, const QPixmap& pixmap);
    void moveImage(int image, QPoint at);
    void showImage(int image, bool visible);
    // Where the image is on screen now; empty if it is not drawn.
    QRect shownRect(int image) const { return isVisible() ? images_.at(image).painted : QRect(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Image {
        QPixmap pixmap;
        QPoint at;
        bool visible = true;
        QRect painted;       // where the last repaint put it
        bool moved = false;  // since then
        QRect rect() const { return visible && !pixmap.isNull() ? QRect(at, pixmap.size()) : QRect(); }
    };
    // Marks an image for repainting. All the changes within one screen
    // refresh are painted together: each changed image's old and new place.
    void changed(Image& image);
    void flush();

    PaintCounts& counts_;
    std::vector<Image> images_;
    QTimer flushTimer_;
    QElapsedTimer sinceFlush_;
};

} // namespace toolkit::qt
