#include "toolkit/peers/qt/x11/server_frames.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include "toolkit/peers/qt/clock.h"
#include "toolkit/peers/qt/x11/server.h"

namespace toolkit::qt {

namespace {

// The frames sent lately, by the sequence number of each one's last
// drawing request, and the sequence number of the last mouse press.
class SentFrames final : public QAbstractNativeEventFilter {
public:
    // The input extension's number is asked for now and read at the first
    // event that may be one of its own: no round trip ahead of the first frame.
    explicit SentFrames(xcb_connection_t* c)
        : connection_(c), xinputAsked_(xcb_query_extension(c, sizeof xinputName - 1, xinputName)) {
        qApp->installNativeEventFilter(this);
    }
    ~SentFrames() override {
        qApp->removeNativeEventFilter(this);
        if (!xinputKnown_) xcb_discard_reply(connection_, xinputAsked_.sequence);
    }
    SentFrames(const SentFrames&) = delete;
    SentFrames& operator=(const SentFrames&) = delete;

    void sent(std::uint32_t lastRequest) {
        frames_[next_] = {lastRequest, steadyTime()};
        next_ = (next_ + 1) % frames_.size();
    }

    std::optional<std::int64_t> lastDrawn() const {
        if (!pressed_) return std::nullopt;
        std::optional<std::int64_t> last;
        for (const Frame& f : frames_)
            if (f.at && static_cast<std::int32_t>(f.lastRequest - pressSequence_) <= 0 && (!last || f.at > *last))
                last = f.at;
        return last;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        const int kind = e->response_type & 0x7f;
        constexpr int xiButtonPress = 4;
        const bool press = kind == XCB_BUTTON_PRESS ||
                           (kind == XCB_GE_GENERIC && xinput() >= 0 &&
                            reinterpret_cast<const xcb_ge_generic_event_t*>(e)->extension == xinput() &&
                            reinterpret_cast<const xcb_ge_generic_event_t*>(e)->event_type == xiButtonPress);
        if (press) {
            pressSequence_ = kind == XCB_GE_GENERIC ? reinterpret_cast<const xcb_ge_generic_event_t*>(e)->full_sequence
                                                    : e->full_sequence;
            pressed_ = true;
        }
        return false;
    }

private:
    static constexpr char xinputName[] = "XInputExtension";

    int xinput() {
        if (!xinputKnown_) {
            xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection_, xinputAsked_, nullptr);
            xinput_ = reply && reply->present ? reply->major_opcode : -1;
            std::free(reply);
            xinputKnown_ = true;
        }
        return xinput_;
    }

    struct Frame {
        std::uint32_t lastRequest = 0;
        std::int64_t at = 0;
    };
    std::array<Frame, 64> frames_{}; // a second at 60 frames a second
    std::size_t next_ = 0;
    std::uint32_t pressSequence_ = 0;
    bool pressed_ = false;
    xcb_connection_t* connection_;
    xcb_query_extension_cookie_t xinputAsked_;
    bool xinputKnown_ = false;
    int xinput_ = -1;
};

SentFrames* sentFrames = nullptr; // while a window notes its frames
int noting = 0;                    // how many windows do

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

    ~XServerFrames() override {
        for (Picture& p : pictures_) free(p);
        if (scratch_) XFreePixmap(d_, scratch_);
        XFreeGC(d_, gc_);
        XFlush(d_);
    }

    void draw(std::span<const QRect> region, std::span<const SurfaceImage> images, QRgb background) override {
        pictures_.resize(images.size());
        for (std::size_t i = 0; i < images.size(); ++i) upload(pictures_[i], images[i].pixmap, background);
        if (apart(region, images))
            drawApart(region, images, background);
        else
            drawOverlapping(region, images, background);
    }

private:
    // Whether no two pictures in the region lie over one another: then
    // each goes straight to the window, already put on the background.
    static bool apart(std::span<const QRect> region, std::span<const SurfaceImage> images) {
        auto inRegion = [region](const QRect& at) {
            return !at.isEmpty() && std::any_of(region.begin(), region.end(), [&](const QRect& r) { return r.intersects(at); });
        };
        for (std::size_t i = 0; i < images.size(); ++i)
            for (std::size_t j = i + 1; j < images.size(); ++j)
                if (images[i].at.intersects(images[j].at) && inRegion(images[i].at) && inRegion(images[j].at)) return false;
        return true;
    }

    // Every pixel once, with its final colour: the background where no
    // picture is, one request for each rectangle of the region (the X
    // server reports what one request drew as a single rectangle around
    // it, which a compositor then draws again), then each picture's part.
    void drawApart(std::span<const QRect> region, std::span<const SurfaceImage> images, QRgb background) {
        for (const QRect& r : region) {
            pieces_.assign(1, r);
            for (std::size_t i = 0; i < images.size(); ++i)
                if (pictures_[i].solid && !images[i].at.isEmpty()) cutAway(images[i].at);
            fill(window_, pieces_, background);
        }
        for (std::size_t i = 0; i < images.size(); ++i) {
            const QRect& at = images[i].at;
            const Picture& p = pictures_[i];
            if (!p.solid || at.isEmpty()) continue;
            const bool whole = std::any_of(region.begin(), region.end(), [&](const QRect& r) { return r.contains(at); });
            for (const QRect& r : region) {
                const QRect part = whole ? at : (r & at);
                if (!part.isEmpty())
                    XCopyArea(d_, p.solid, window_, gc_, part.x() - at.x(), part.y() - at.y(), static_cast<unsigned>(part.width()),
                              static_cast<unsigned>(part.height()), part.x(), part.y());
                if (whole) break;
            }
        }
    }

    // Takes a rectangle out of every piece: what is left of each is up to
    // four bands around it.
    void cutAway(const QRect& hole) {
        cut_.clear();
        for (const QRect& p : pieces_) {
            const QRect h = p & hole;
            if (h.isEmpty()) {
                cut_.push_back(p);
                continue;
            }
            if (h.top() > p.top()) cut_.emplace_back(p.left(), p.top(), p.width(), h.top() - p.top());
            if (h.bottom() < p.bottom()) cut_.emplace_back(p.left(), h.bottom() + 1, p.width(), p.bottom() - h.bottom());
            if (h.left() > p.left()) cut_.emplace_back(p.left(), h.top(), h.left() - p.left(), h.height());
            if (h.right() < p.right()) cut_.emplace_back(h.right() + 1, h.top(), p.right() - h.right(), h.height());
        }
        pieces_.swap(cut_);
    }

    // Where pictures overlap, each rectangle is put together in the
    // scratch pixmap, every picture through its mask, and copied in one go.
    void drawOverlapping(std::span<const QRect> region, std::span<const SurfaceImage> images, QRgb background) {
        for (const QRect& r : region) {
            growScratch(r.size());
            fill(scratch_, r.size(), background);
            for (std::size_t i = 0; i < images.size(); ++i) {
                const QRect& at = images[i].at;
                const Picture& p = pictures_[i];
                if (!p.colours || at.isEmpty() || !at.intersects(r)) continue;
                putMasked(p, scratch_, at.x() - r.x(), at.y() - r.y());
            }
            unclip();
            XCopyArea(d_, scratch_, window_, gc_, 0, 0, static_cast<unsigned>(r.width()), static_cast<unsigned>(r.height()),
                      r.x(), r.y());
        }
    }

    // Xlib sends a clip mask again even when it is the same.
    void unclip() {
        if (!clipped_) return;
        XSetClipMask(d_, gc_, None);
        clipped_ = false;
    }

    struct Picture {
        qint64 key = 0; // the QPixmap it was made from
        QRgb background = 0;
        Pixmap colours = 0, mask = 0;
        Pixmap solid = 0; // the colours on the background, where the mask leaves it
        QSize size;
    };

    void free(Picture& p) {
        if (p.colours) XFreePixmap(d_, p.colours);
        if (p.mask) XFreePixmap(d_, p.mask);
        if (p.solid) XFreePixmap(d_, p.solid);
        p = {};
    }

    // Fills the rectangles with the background, in one request.
    void fill(Drawable to, std::span<const QRect> rects, QRgb background) {
        if (rects.empty()) return;
        unclip();
        XSetForeground(d_, gc_, background & 0xffffff);
        fills_.clear();
        for (const QRect& r : rects)
            fills_.push_back({static_cast<short>(r.x()), static_cast<short>(r.y()), static_cast<unsigned short>(r.width()),
                              static_cast<unsigned short>(r.height())});
        XFillRectangles(d_, to, gc_, fills_.data(), static_cast<int>(fills_.size()));
    }
    // Fills the drawable's top-left `size` with the background.
    void fill(Drawable to, QSize size, QRgb background) {
        const QRect all(QPoint(0, 0), size);
        fill(to, {&all, 1}, background);
    }

    // Puts the picture on the pixmap at x, y, through its mask.
    void putMasked(const Picture& p, Drawable to, int x, int y) {
        XSetClipMask(d_, gc_, p.mask);
        XSetClipOrigin(d_, gc_, x, y);
        clipped_ = true;
        XCopyArea(d_, p.colours, to, gc_, 0, 0, static_cast<unsigned>(p.size.width()), static_cast<unsigned>(p.size.height()), x, y);
    }

    void upload(Picture& p, const QPixmap& pixmap, QRgb background) {
        const qint64 key = pixmap.isNull() ? 0 : pixmap.cacheKey();
        if (p.key == key && p.background == background) return;
        free(p);
        p.key = key;
        p.background = background;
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
        p.solid = XCreatePixmap(d_, window_, static_cast<unsigned>(w), static_cast<unsigned>(h), static_cast<unsigned>(depth_));
        fill(p.solid, p.size, background);
        putMasked(p, p.solid, 0, 0);
        unclip();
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
    bool clipped_ = false;
    std::vector<QRect> pieces_, cut_;
    std::vector<XRectangle> fills_;
};

} // namespace

FrameNotes::FrameNotes() {
    Display* d = x11Display();
    if (!d) return;
    if (noting++ == 0) sentFrames = new SentFrames(x11Connection());
    on_ = true;
}

FrameNotes::~FrameNotes() {
    if (on_ && --noting == 0) {
        delete sentFrames;
        sentFrames = nullptr;
    }
}

void FrameNotes::sent() {
    if (!on_) return;
    // Qt's requests go out on the connection Xlib shares, which Xlib's own
    // count misses: a request of no effect, the frame's last, counts them.
    xcb_connection_t* c = x11Connection();
    const std::uint32_t last = xcb_no_operation(c).sequence;
    xcb_flush(c);
    sentFrames->sent(last);
}

std::optional<std::int64_t> frameDrawnAtPress() { return sentFrames ? sentFrames->lastDrawn() : std::nullopt; }

std::unique_ptr<ServerFrames> ServerFrames::make(QWidget& widget) {
    if (QGuiApplication::platformName() != "xcb" || widget.devicePixelRatioF() != 1.0) return nullptr;
    Display* d = x11Display();
    if (!d) return nullptr;
    const auto window = static_cast<::Window>(widget.winId());
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, window, &a) || (a.depth != 24 && a.depth != 32) || !a.visual ||
        a.visual->red_mask != 0xff0000 || a.visual->green_mask != 0xff00 || a.visual->blue_mask != 0xff)
        return nullptr;
    return std::make_unique<XServerFrames>(d, window, a.depth, a.visual);
}

} // namespace toolkit::qt
