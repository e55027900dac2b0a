/*
 * Draws a window's frames with Xlib requests: pictures live on the server as a colour pixmap and a
 * one-bit mask, so a frame needs only fills and copies there. make() accepts a window whose pixel
 * layout matches QRgb and passes its display, depth and visual to the drawer. draw() first uploads
 * pictures whose cache key changed, then composes each rectangle off screen and copies it to the
 * window. One GC serves all these steps, so a clip mask set for one must be cleared before the
 * next.
 */
#include "toolkit/linux/server_frames.h"

#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "toolkit/linux/x11.h"

namespace toolkit::qt {

namespace {

// The pictures as pixmaps on the X server (colours and a mask each), and a
// scratch pixmap in which each rectangle of a frame is put together before
// it is copied to the window in one go.
class XServerFrames final : public ServerFrames {
public:
    XServerFrames(Display* d, ::Window window, int depth, Visual* visual)
        : d_(d), window_(window), depth_(depth), visual_(visual) {
        XGCValues values{};
        values.graphics_exposures = False; // no event, so no wake-up, per copy
        gc_ = XCreateGC(d_, window_, GCGraphicsExposures, &values);
    }

    // The display must still be open here; it and the window are borrowed and stay untouched.
    ~XServerFrames() override {
        for (Picture& p : pictures_) free(p);
        if (scratch_) XFreePixmap(d_, scratch_);
        XFreeGC(d_, gc_);
        XFlush(d_);
    }

    void draw(std::span<const QRect> region, std::span<const SurfaceImage> images, QRgb background) override {
        // Slots match images by position, so reordering the list uploads the moved pictures again.
        pictures_.resize(images.size());
        for (std::size_t i = 0; i < images.size(); ++i) upload(pictures_[i], images[i].pixmap);
        for (const QRect& r : region) {
            growScratch(r.size());
            XSetClipMask(d_, gc_, None);
            XSetForeground(d_, gc_, background & 0xffffff);
            XFillRectangle(d_, scratch_, gc_, 0, 0, static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()));
            for (std::size_t i = 0; i < images.size(); ++i) {
                const QRect& at = images[i].at;
                const Picture& p = pictures_[i];
                if (!p.colours || at.isEmpty() || !at.intersects(r)) continue;
                // Window to scratch coordinates: a picture at (120, 40) in a rectangle at (100,
                // 50) lands at (20, -10), and the server cuts off what falls outside. The clip
                // origin must move along, or the mask would not line up with the colours.
                const int x = at.x() - r.x(), y = at.y() - r.y();
                XSetClipMask(d_, gc_, p.mask);
                XSetClipOrigin(d_, gc_, x, y);
                XCopyArea(d_, p.colours, scratch_, gc_, 0, 0, p.size.width(), p.size.height(), x, y);
            }
            // Otherwise the copy below, and a later upload through the same GC, would be cut to
            // the last picture's mask.
            XSetClipMask(d_, gc_, None);
            XCopyArea(d_, scratch_, window_, gc_, 0, 0, static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()),
                      r.x(), r.y());
        }
        XFlush(d_);
    }

private:
    struct Picture {
        qint64 key = 0; // the QPixmap it was made from
        Pixmap colours = 0, mask = 0;
        QSize size;
    };

    void free(Picture& p) {
        if (p.colours) XFreePixmap(d_, p.colours);
        if (p.mask) XFreePixmap(d_, p.mask);
        p = {};
    }

    void upload(Picture& p, const QPixmap& pixmap) {
        const qint64 key = pixmap.isNull() ? 0 : pixmap.cacheKey();
        // A null pixmap counts as key 0, which a fresh slot already has, so nothing is uploaded
        // for it.
        if (p.key == key) return;
        free(p);
        p.key = key;
        if (!key) return;
        // Not premultiplied: pixels are shown whole or not at all, so their colours must not be
        // darkened by alpha.
        QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        const int w = image.width(), h = image.height();
        // Mask rows are padded to whole bytes, lowest bit leftmost: at width 10 a row takes 2
        // bytes, and pixel 9 is bit 1 of the second.
        std::vector<char> bits(static_cast<std::size_t>((w + 7) / 8 * h), 0);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                if (qAlpha(line[x]) >= 128) bits[static_cast<std::size_t>(y * ((w + 7) / 8) + x / 8)] |= static_cast<char>(1 << (x % 8));
        }
        p.size = image.size();
        p.mask = XCreateBitmapFromData(d_, window_, bits.data(), static_cast<unsigned>(w), static_cast<unsigned>(h));
        p.colours = XCreatePixmap(d_, window_, static_cast<unsigned>(w), static_cast<unsigned>(h), static_cast<unsigned>(depth_));
        XImage* x = XCreateImage(d_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, reinterpret_cast<char*>(image.bits()),
                                 static_cast<unsigned>(w), static_cast<unsigned>(h), 32, static_cast<int>(image.bytesPerLine()));
        if (x) {
            x->byte_order = LSBFirst; // the QImage's own order on this machine
            XPutImage(d_, p.colours, gc_, x, 0, 0, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
            x->data = nullptr; // the QImage owns the bytes
            XDestroyImage(x);
        }
    }

    void growScratch(QSize need) {
        if (scratch_ && need.width() <= scratchSize_.width() && need.height() <= scratchSize_.height()) return;
        if (scratch_) XFreePixmap(d_, scratch_);
        // Each side only grows: 64x64 asked for 200x30 becomes 200x64. The old contents can go,
        // since every rectangle starts with a full fill.
        scratchSize_ = need.expandedTo(scratchSize_).expandedTo(QSize(64, 64));
        scratch_ = XCreatePixmap(d_, window_, static_cast<unsigned>(scratchSize_.width()),
                                 static_cast<unsigned>(scratchSize_.height()), static_cast<unsigned>(depth_));
    }

    Display* d_;
    ::Window window_;
    int depth_;
    Visual* visual_;
    GC gc_;
    Pixmap scratch_ = 0;
    QSize scratchSize_;
    std::vector<Picture> pictures_;
};

} // namespace

std::unique_ptr<ServerFrames> ServerFrames::make(QWidget& widget) {
    if (QGuiApplication::platformName() != "xcb" || widget.devicePixelRatioF() != 1.0) return nullptr;
    Display* d = x11Display();
    if (!d) return nullptr;
    const auto window = static_cast<::Window>(widget.winId());
    XWindowAttributes a;
    // With these masks a QRgb value is already a pixel value, so images and the background need no
    // conversion.
    if (!XGetWindowAttributes(d, window, &a) || (a.depth != 24 && a.depth != 32) || !a.visual ||
        a.visual->red_mask != 0xff0000 || a.visual->green_mask != 0xff00 || a.visual->blue_mask != 0xff)
        return nullptr;
    return std::make_unique<XServerFrames>(d, window, a.depth, a.visual);
}

} // namespace toolkit::qt
