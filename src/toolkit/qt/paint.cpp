#include "toolkit/qt/paint.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include "toolkit/qt/screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace toolkit::qt {

// The pictures as pixmaps on the X server (colours and a mask each), and a
// scratch pixmap in which each rectangle of a frame is put together before
// it is copied to the window in one go.
class ServerFrames {
public:
    // Nothing where the window cannot be drawn this way (another platform,
    // a scaled screen, a visual other than 24-bit true colour).
    static std::unique_ptr<ServerFrames> make(QWidget& widget) {
        if (QGuiApplication::platformName() != "xcb" || widget.devicePixelRatioF() != 1.0) return nullptr;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        Display* d = x11 ? x11->display() : nullptr;
        if (!d) return nullptr;
        const auto window = static_cast<::Window>(widget.winId());
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, window, &a) || (a.depth != 24 && a.depth != 32) || !a.visual ||
            a.visual->red_mask != 0xff0000 || a.visual->green_mask != 0xff00 || a.visual->blue_mask != 0xff)
            return nullptr;
        return std::unique_ptr<ServerFrames>(new ServerFrames(d, window, a.depth, a.visual));
    }

    ~ServerFrames() {
        for (Picture& p : pictures_) free(p);
        if (scratch_) XFreePixmap(d_, scratch_);
        XFreeGC(d_, gc_);
        XFlush(d_);
    }

    // Draws the rectangles of the region: background, then every image
    // over it in order, each through its mask.
    template <class Rects>
    void draw(const Rects& region, const std::vector<FormWidget::Image>& images, QRgb background) {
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
                const int x = at.x() - r.x(), y = at.y() - r.y();
                XSetClipMask(d_, gc_, p.mask);
                XSetClipOrigin(d_, gc_, x, y);
                XCopyArea(d_, p.colours, scratch_, gc_, 0, 0, p.size.width(), p.size.height(), x, y);
            }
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

    ServerFrames(Display* d, ::Window window, int depth, Visual* visual)
        : d_(d), window_(window), depth_(depth), visual_(visual) {
        XGCValues values{};
        values.graphics_exposures = False; // no event, so no wake-up, per copy
        gc_ = XCreateGC(d_, window_, GCGraphicsExposures, &values);
    }

    void free(Picture& p) {
        if (p.colours) XFreePixmap(d_, p.colours);
        if (p.mask) XFreePixmap(d_, p.mask);
        p = {};
    }

    void upload(Picture& p, const QPixmap& pixmap) {
        const qint64 key = pixmap.isNull() ? 0 : pixmap.cacheKey();
        if (p.key == key) return;
        free(p);
        p.key = key;
        if (!key) return;
        QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        const int w = image.width(), h = image.height();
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

// X's names that Qt uses too.
#undef Expose
#undef None

FormWidget::FormWidget(PaintCounts& counts) : counts_(counts) {}

FormWidget::~FormWidget() = default;

int FormWidget::addImage() {
    images_.emplace_back();
    return static_cast<int>(images_.size()) - 1;
}

void FormWidget::setImage(int image, const QPixmap& pixmap) { images_.at(image).pixmap = pixmap; }

bool FormWidget::drawsOnServer() {
#ifdef MIRUFEA_NAIVE_PAINT
    return false;
#else
    if (!serverChecked_ && isVisible() && windowHandle() && !images_.empty()) {
        serverChecked_ = true;
        server_ = ServerFrames::make(*this);
        // Whenever the window is exposed Qt shows its own buffer, which
        // holds no pictures: they are drawn again once Qt is done.
        if (server_) {
            windowHandle()->installEventFilter(this);
            redrawPictures();
        }
    }
    return server_ != nullptr;
#endif
}

void FormWidget::present(std::span<const Area> region) {
    if (!isVisible() || region.empty()) return;
#ifdef MIRUFEA_NAIVE_PAINT
    // The benchmark's yardstick: the whole window at every frame.
    repaint();
#else
    frame_.clear();
    const Resolution screen = resolution();
    for (const Area& a : region)
        if (const QRect r = toQRect(screen.toPixels(a)) & rect(); !r.isEmpty()) frame_.push_back(r);
    if (drawsOnServer()) {
        count(frame_);
        server_->draw(frame_, images_, palette().color(backgroundRole()).rgb());
    } else {
        QRegion dirty;
        for (const QRect& r : frame_) dirty += r;
        repaint(dirty);
    }
#endif
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && server_ && watched == windowHandle()) redrawPictures();
    return QWidget::eventFilter(watched, event);
}

void FormWidget::redrawPictures() {
    QMetaObject::invokeMethod(this, [this] {
        if (!server_ || !isVisible()) return;
        QRegion all;
        for (const Image& i : images_) all += i.at;
        all &= rect();
        count(all);
        server_->draw(all, images_, palette().color(backgroundRole()).rgb());
    }, Qt::QueuedConnection);
}

template <class Rects>
void FormWidget::count(const Rects& region) {
    ++counts_.paints;
    for (const QRect& r : region) counts_.pixels += static_cast<long long>(r.width()) * r.height();
}

void FormWidget::paintEvent(QPaintEvent* event) {
    count(event->region());
    if (drawsOnServer()) return; // Qt's buffer holds the background only
    QPainter painter(this);
    for (const Image& i : images_)
        if (!i.at.isEmpty() && !i.pixmap.isNull() && event->region().intersects(i.at))
            painter.drawPixmap(i.at.topLeft(), i.pixmap);
}

} // namespace toolkit::qt
