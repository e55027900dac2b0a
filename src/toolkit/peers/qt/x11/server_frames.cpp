#include "toolkit/peers/qt/x11/server_frames.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <vector>

#include "toolkit/presentation/presentation.h" // before Xlib, whose macros clash with its names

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
        for (const SentFrame& f : frames_)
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

    struct SentFrame {
        std::uint32_t lastRequest = 0;
        std::int64_t at = 0;
    };
    std::array<SentFrame, Presentation::kept> frames_{}; // as many as the window keeps places of its pictures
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

// The pictures as pixmaps on the X server (colours and a mask each, and
// the colours already on the background), each made once, and a scratch
// pixmap in which a part where pictures overlap is put together before it
// is copied to the window in one go.
class XServerFrames final : public ServerFrames {
public:
    XServerFrames(Display* d, ::Window window, int depth, Visual* visual)
        : d_(d), window_(window), depth_(depth), visual_(visual) {
        XGCValues values{};
        values.graphics_exposures = False; // no event, so no wake-up, per copy
        gc_ = XCreateGC(d_, window_, GCGraphicsExposures, &values);
    }

    ~XServerFrames() override {
        for (auto& [image, p] : pictures_) free(p);
        if (scratch_) XFreePixmap(d_, scratch_);
        XFreeGC(d_, gc_);
        XFlush(d_);
    }

    void draw(std::span<const Layers> parts) override {
        for (const Layers& part : parts) {
            if (part.apart)
                drawApart(part);
            else
                drawOverlapping(part);
        }
    }

private:
    struct Picture {
        Pixmap colours = 0, mask = 0;
        Pixmap solid = 0; // the colours on the background, where the mask leaves it
        std::uint32_t background = 0;
        int width = 0, height = 0;
    };

    // Every pixel once, with its final colour: the background where no
    // picture is, in one request (the X server reports what one request
    // drew as a single rectangle around it, which a compositor then draws
    // again), then each picture's part, already on the background.
    void drawApart(const Layers& part) {
        pieces_.assign(1, part.part);
        for (const Layer& l : part.pictures) cutAway(l.shown);
        fill(window_, pieces_, part.background);
        for (const Layer& l : part.pictures) {
            if (l.elsewhere) continue;
            const Picture& p = pictureOf(*l.image, part.background);
            XCopyArea(d_, p.solid, window_, gc_, l.shown.left - l.place.left, l.shown.top - l.place.top,
                      static_cast<unsigned>(l.shown.width), static_cast<unsigned>(l.shown.height), l.shown.left, l.shown.top);
        }
    }

    // Takes a rectangle out of every piece: what is left of each is up to
    // four bands around it.
    void cutAway(const PixelRect& hole) {
        cut_.clear();
        for (const PixelRect& p : pieces_) {
            const int left = std::max(p.left, hole.left), right = std::min(p.right(), hole.right());
            const int top = std::max(p.top, hole.top), bottom = std::min(p.bottom(), hole.bottom());
            if (left >= right || top >= bottom) {
                cut_.push_back(p);
                continue;
            }
            if (top > p.top) cut_.push_back({p.left, p.top, p.width, top - p.top});
            if (bottom < p.bottom()) cut_.push_back({p.left, bottom, p.width, p.bottom() - bottom});
            if (left > p.left) cut_.push_back({p.left, top, left - p.left, bottom - top});
            if (right < p.right()) cut_.push_back({right, top, p.right() - right, bottom - top});
        }
        pieces_.swap(cut_);
    }

    // Where pictures overlap, the part is put together in the scratch
    // pixmap, every picture through its mask, and copied in one go.
    void drawOverlapping(const Layers& part) {
        const PixelRect& r = part.part;
        growScratch(r.width, r.height);
        const PixelRect all{0, 0, r.width, r.height};
        fill(scratch_, {&all, 1}, part.background);
        for (const Layer& l : part.pictures)
            putMasked(pictureOf(*l.image, part.background), scratch_, l.place.left - r.left, l.place.top - r.top);
        unclip();
        XCopyArea(d_, scratch_, window_, gc_, 0, 0, static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), r.left,
                  r.top);
    }

    // Xlib sends a clip mask again even when it is the same.
    void unclip() {
        if (!clipped_) return;
        XSetClipMask(d_, gc_, None);
        clipped_ = false;
    }

    void free(Picture& p) {
        if (p.colours) XFreePixmap(d_, p.colours);
        if (p.mask) XFreePixmap(d_, p.mask);
        if (p.solid) XFreePixmap(d_, p.solid);
        p = {};
    }

    // Fills the rectangles with the colour, in one request.
    void fill(Drawable to, std::span<const PixelRect> rects, Rgb colour) {
        if (rects.empty()) return;
        unclip();
        XSetForeground(d_, gc_, static_cast<unsigned long>(colour.r) << 16 | colour.g << 8 | colour.b);
        fills_.clear();
        for (const PixelRect& r : rects)
            fills_.push_back({static_cast<short>(r.left), static_cast<short>(r.top), static_cast<unsigned short>(r.width),
                              static_cast<unsigned short>(r.height)});
        XFillRectangles(d_, to, gc_, fills_.data(), static_cast<int>(fills_.size()));
    }

    // Puts the picture on the pixmap at x, y, through its mask.
    void putMasked(const Picture& p, Drawable to, int x, int y) {
        XSetClipMask(d_, gc_, p.mask);
        XSetClipOrigin(d_, gc_, x, y);
        clipped_ = true;
        XCopyArea(d_, p.colours, to, gc_, 0, 0, static_cast<unsigned>(p.width), static_cast<unsigned>(p.height), x, y);
    }

    // The image on the server, made the first time it is drawn (and its
    // colours on the background again if the background changed).
    const Picture& pictureOf(const Image& image, Rgb background) {
        const std::uint32_t back = static_cast<std::uint32_t>(background.r) << 16 | background.g << 8 | background.b;
        auto [it, fresh] = pictures_.try_emplace(&image);
        Picture& p = it->second;
        if (fresh) upload(p, image);
        if (fresh || p.background != back) {
            if (p.solid) XFreePixmap(d_, p.solid);
            p.solid = XCreatePixmap(d_, window_, static_cast<unsigned>(p.width), static_cast<unsigned>(p.height),
                                    static_cast<unsigned>(depth_));
            const PixelRect all{0, 0, p.width, p.height};
            fill(p.solid, {&all, 1}, background);
            putMasked(p, p.solid, 0, 0);
            unclip();
            p.background = back;
        }
        return p;
    }

    // The image's colours and its mask (set where it is not transparent).
    void upload(Picture& p, const Image& image) {
        const int w = image.width, h = image.height;
        const int row = (w + 7) / 8;
        std::vector<char> bits(static_cast<std::size_t>(row * h), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (image.pixel(x, y) >> 24) bits[static_cast<std::size_t>(y * row + x / 8)] |= static_cast<char>(1 << (x % 8));
        p.width = w;
        p.height = h;
        p.mask = XCreateBitmapFromData(d_, window_, bits.data(), static_cast<unsigned>(w), static_cast<unsigned>(h));
        p.colours = XCreatePixmap(d_, window_, static_cast<unsigned>(w), static_cast<unsigned>(h), static_cast<unsigned>(depth_));
        // XPutImage only reads the pixels: 0xAARRGGBB words, as a 32-bit ZPixmap has them.
        XImage* x = XCreateImage(d_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0,
                                 reinterpret_cast<char*>(const_cast<std::uint32_t*>(image.pixels.data())),
                                 static_cast<unsigned>(w), static_cast<unsigned>(h), 32, w * 4);
        if (x) {
            x->byte_order = LSBFirst; // the words' own order on this machine
            XPutImage(d_, p.colours, gc_, x, 0, 0, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
            x->data = nullptr; // the image owns the pixels
            XDestroyImage(x);
        }
    }

    void growScratch(int width, int height) {
        if (scratch_ && width <= scratchWidth_ && height <= scratchHeight_) return;
        if (scratch_) XFreePixmap(d_, scratch_);
        scratchWidth_ = std::max({width, scratchWidth_, 64});
        scratchHeight_ = std::max({height, scratchHeight_, 64});
        scratch_ = XCreatePixmap(d_, window_, static_cast<unsigned>(scratchWidth_), static_cast<unsigned>(scratchHeight_),
                                 static_cast<unsigned>(depth_));
    }

    Display* d_;
    ::Window window_;
    int depth_;
    Visual* visual_;
    GC gc_;
    Pixmap scratch_ = 0;
    int scratchWidth_ = 0, scratchHeight_ = 0;
    std::map<const Image*, Picture> pictures_; // the drawing keeps its images as long as the window
    bool clipped_ = false;
    std::vector<PixelRect> pieces_, cut_;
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
