#include "toolkit/peers/qt/wayland/wayland_layers.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <cstring>
#include <ctime>
#include <functional>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "presentation-time-client-protocol.h"
#include "toolkit/peers/qt/clock.h"
#include "viewporter-client-protocol.h"

namespace toolkit::qt {

namespace {

// The compositor's interfaces the layers use, bound on a queue of their
// own: Qt's dispatching never sees their events.
struct Globals {
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
    wl_shm* shm = nullptr;
    wp_viewporter* viewporter = nullptr;
    wp_presentation* presentation = nullptr; // not offered by every compositor
    clockid_t clock = CLOCK_MONOTONIC;       // the one its times are on

    static void global(void* data, wl_registry* r, std::uint32_t name, const char* interface, std::uint32_t version) {
        auto* g = static_cast<Globals*>(data);
        const auto is = [interface](const wl_interface& i) { return std::strcmp(interface, i.name) == 0; };
        if (is(wl_compositor_interface) && version >= 4)
            g->compositor = static_cast<wl_compositor*>(wl_registry_bind(r, name, &wl_compositor_interface, 4));
        else if (is(wl_subcompositor_interface))
            g->subcompositor = static_cast<wl_subcompositor*>(wl_registry_bind(r, name, &wl_subcompositor_interface, 1));
        else if (is(wl_shm_interface))
            g->shm = static_cast<wl_shm*>(wl_registry_bind(r, name, &wl_shm_interface, 1));
        else if (is(wp_viewporter_interface))
            g->viewporter = static_cast<wp_viewporter*>(wl_registry_bind(r, name, &wp_viewporter_interface, 1));
        else if (is(wp_presentation_interface)) {
            g->presentation = static_cast<wp_presentation*>(wl_registry_bind(r, name, &wp_presentation_interface, 1));
            wp_presentation_add_listener(g->presentation, &clockListener, g);
        }
    }
    static void clockId(void* data, wp_presentation*, std::uint32_t id) {
        static_cast<Globals*>(data)->clock = static_cast<clockid_t>(id);
    }
    static constexpr wp_presentation_listener clockListener{clockId};
    static void globalRemove(void*, wl_registry*, std::uint32_t) {}
    static constexpr wl_registry_listener listener{global, globalRemove};

    bool complete() const { return compositor && subcompositor && shm && viewporter; }
};

// A shared-memory buffer holding the pixels (0xAARRGGBB, alpha straight),
// premultiplied as the compositor reads them.
wl_buffer* shmBuffer(wl_shm* shm, int width, int height, const std::uint32_t* argb) {
    const int stride = width * 4, size = stride * height;
    const int fd = memfd_create("mirufea-layer", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    void* memory = ftruncate(fd, size) == 0 ? mmap(nullptr, static_cast<std::size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                                            : MAP_FAILED;
    if (memory == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    auto* out = static_cast<std::uint32_t*>(memory);
    for (int i = 0; i < width * height; ++i) {
        const std::uint32_t p = argb[i], a = p >> 24;
        const auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        out[i] = a << 24 | times(p >> 16 & 0xff) << 16 | times(p >> 8 & 0xff) << 8 | times(p & 0xff);
    }
    munmap(memory, static_cast<std::size_t>(size));
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    wl_buffer* b = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return b;
}

// A picture's surface on a window's surface: takes no input (the window
// below it does), shown through a viewport.
struct Layer {
    wl_surface* surface = nullptr;
    wl_subsurface* sub = nullptr;
    wp_viewport* view = nullptr;
    wl_buffer* buffer = nullptr; // attached
    QRectF source;               // of the buffer shown
    QSize size;                  // on the window's surface
    QPoint at;
    bool placed = false;

    void make(const Globals& g, wl_surface* parent, wl_region* noInput) {
        surface = wl_compositor_create_surface(g.compositor);
        sub = wl_subcompositor_get_subsurface(g.subcompositor, surface, parent);
        view = wp_viewporter_get_viewport(g.viewporter, surface);
        wl_surface_set_input_region(surface, noInput);
    }
    void destroy() {
        if (view) wp_viewport_destroy(view);
        if (sub) wl_subsurface_destroy(sub);
        if (surface) wl_surface_destroy(surface);
        *this = {};
    }
    // Shows the buffer's `from` at `to` (the parent's coordinates).
    // Whether the parent must commit.
    bool show(wl_buffer* b, const QRectF& from, const QRect& to) {
        bool changed = false;
        if (b != buffer) {
            wl_surface_attach(surface, b, 0, 0);
            wl_surface_damage_buffer(surface, 0, 0, INT32_MAX, INT32_MAX);
            buffer = b;
            changed = true;
        }
        if (from != source || to.size() != size) {
            wp_viewport_set_source(view, wl_fixed_from_double(from.x()), wl_fixed_from_double(from.y()),
                                   wl_fixed_from_double(from.width()), wl_fixed_from_double(from.height()));
            wp_viewport_set_destination(view, to.width(), to.height());
            source = from;
            size = to.size();
            changed = true;
        }
        if (changed) wl_surface_commit(surface); // held until the parent's commit
        return place(to.topLeft()) || changed;
    }
    // A picture no longer on the part is put far off every output, its
    // surface kept: a compositor redraws where a surface moved from (sway
    // left an emptied one on the screen), and no object comes and goes.
    bool putAway() { return place({-(1 << 20), -(1 << 20)}); }

private:
    bool place(QPoint to) {
        if (to != at || !placed) {
            wl_subsurface_set_position(sub, to.x(), to.y());
            at = to;
            placed = true;
            return true;
        }
        return false;
    }
};

// The pictures on one window's surface.
struct Cover {
    QPointer<QWindow> window;
    wl_surface* parent = nullptr;
    std::vector<Layer> pictures;
    bool dirty = false;

    void destroy() {
        for (Layer& l : pictures) l.destroy();
        pictures.clear();
        parent = nullptr;
    }
};

// A moment of the compositor's presentation clock on the steady clock.
std::int64_t onSteadyClock(clockid_t clock, std::int64_t ns) {
    if (clock == CLOCK_MONOTONIC) return ns;
    timespec t;
    clock_gettime(clock, &t);
    return ns + steadyTime() - (std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec);
}

// The compositor's word on one frame committed on one surface.
struct Feedback {
    struct wp_presentation_feedback* object = nullptr;
    FrameNews news;
    clockid_t clock = CLOCK_MONOTONIC;
    std::function<void(Feedback&)> told; // once, then it goes

    static void syncOutput(void*, struct wp_presentation_feedback*, wl_output*) {}
    static void presented(void* data, struct wp_presentation_feedback*, std::uint32_t secHi, std::uint32_t secLo,
                          std::uint32_t nsec, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {
        auto* f = static_cast<Feedback*>(data);
        const std::int64_t sec = static_cast<std::int64_t>((std::uint64_t{secHi} << 32) | secLo);
        f->news.presented = onSteadyClock(f->clock, sec * 1'000'000'000 + nsec);
        const auto told = f->told; // it goes with the feedback
        told(*f);
    }
    static void discarded(void* data, struct wp_presentation_feedback*) {
        auto* f = static_cast<Feedback*>(data);
        const auto told = f->told;
        told(*f);
    }
    static constexpr wp_presentation_feedback_listener listener{syncOutput, presented, discarded};
};

class Layers final : public WaylandLayers {
public:
    Layers(wl_display* display, wl_event_queue* queue, Globals g, std::function<void(const FramePace&)> paced)
        : display_(display), queue_(queue), g_(g), noInput_(wl_compositor_create_region(g.compositor)),
          paced_(std::move(paced)) {}

    ~Layers() override {
        for (auto& f : feedback_) wp_presentation_feedback_destroy(f->object);
        feedback_.clear();
        if (g_.presentation) wp_presentation_destroy(g_.presentation);
        clear();
        stopTiming(); // the clock may be gone: it is not told
        for (auto& [image, b] : buffers_) wl_buffer_destroy(b);
        wl_region_destroy(noInput_);
        wp_viewporter_destroy(g_.viewporter);
        wl_shm_destroy(g_.shm);
        wl_subcompositor_destroy(g_.subcompositor);
        wl_compositor_destroy(g_.compositor);
        wl_display_flush(display_);
        wl_event_queue_destroy(queue_);
    }

    void place(const CoverPart& part, const toolkit::Layers& layers) override {
        Cover& c = coverOf(part.window);
        wl_surface* parent = shownSurface(part.window);
        if (parent != c.parent) c.destroy();
        if (!parent) return;
        c.parent = parent;
        // New surfaces go on top: they stay in the pictures' order.
        while (c.pictures.size() < layers.pictures.size()) c.pictures.emplace_back().make(g_, parent, noInput_);
        for (std::size_t i = 0; i < c.pictures.size(); ++i) {
            if (i >= layers.pictures.size()) {
                c.dirty |= c.pictures[i].putAway();
                continue;
            }
            const toolkit::Layer& l = layers.pictures[i];
            const Image& sharp = *l.sharp;
            const double sx = double(sharp.width) / l.place.width, sy = double(sharp.height) / l.place.height;
            const QRectF from((l.shown.left - l.place.left) * sx, (l.shown.top - l.place.top) * sy, l.shown.width * sx,
                              l.shown.height * sy);
            const QRect to(l.shown.left - part.part.left(), l.shown.top - part.part.top(), l.shown.width, l.shown.height);
            c.dirty |= c.pictures[i].show(bufferOf(sharp), from, to);
        }
    }

    void commit(const std::function<std::uint64_t(std::uintptr_t)>& committed) override {
        // The window's own surface comes first; while it is not shown, no
        // surface is timed (Qt may make it again, even at the same address).
        timeFramesOf(covers_.empty() ? nullptr : covers_.front().parent);
        for (Cover& c : covers_) {
            if (c.dirty && c.window && c.parent) {
                if (g_.presentation && committed) askWhenPresented(c, committed);
                if (c.parent == timed_) askWhenShown();
                wl_surface_commit(c.parent);
            }
            c.dirty = false;
        }
        wl_display_flush(display_);
        readNews();
    }

    // Our surfaces' own events (outputs entered and left, frames
    // presented), unread.
    void readNews() override { wl_display_dispatch_queue_pending(display_, queue_); }

    void clear() override {
        for (Cover& c : covers_) c.destroy(); // unmapped at once
        covers_.clear();
        wl_display_flush(display_);
    }

private:
    void askWhenPresented(const Cover& c, const std::function<std::uint64_t(std::uintptr_t)>& committed) {
        auto f = std::make_unique<Feedback>();
        f->news.surface = reinterpret_cast<std::uintptr_t>(c.window.data());
        f->news.frame = committed(f->news.surface);
        f->clock = g_.clock;
        f->object = wp_presentation_feedback(g_.presentation, c.parent);
        f->told = [this](Feedback& done) {
            const FrameNews news = done.news;
            wp_presentation_feedback_destroy(done.object);
            std::erase_if(feedback_, [&](const std::unique_ptr<Feedback>& p) { return p.get() == &done; });
            if (news_) news_(news);
        };
        wp_presentation_feedback_add_listener(f->object, &Feedback::listener, f.get());
        feedback_.push_back(std::move(f));
    }

    // Learns the pace of the frames of `parent` (none: of no surface), from
    // its next commit on, unless it is the surface already timed.
    void timeFramesOf(wl_surface* parent) {
        if (parent == timed_) return;
        stopTiming();
        timed_ = parent;
        if (parent) {
            // Its frame callbacks come on our queue, not Qt's.
            timedProxy_ = static_cast<wl_surface*>(wl_proxy_create_wrapper(parent));
            wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(timedProxy_), queue_);
        }
        const bool wasKnown = pace_.known();
        pace_.restart();
        if (wasKnown && paced_) paced_(pace_);
    }

    void stopTiming() {
        for (wl_callback* c : asked_) wl_callback_destroy(c);
        asked_.clear();
        if (timedProxy_) wl_proxy_wrapper_destroy(timedProxy_);
        timedProxy_ = nullptr;
        timed_ = nullptr;
    }

    // Asks when the frame about to be committed is shown, while the pace
    // is not known yet.
    void askWhenShown() {
        if (pace_.known() || !timedProxy_ || asked_.size() >= FramePace::MostAsked) return;
        wl_callback* c = wl_surface_frame(timedProxy_);
        wl_callback_add_listener(c, &shownListener, this);
        asked_.push_back(c);
    }

    static void shown(void* data, wl_callback* callback, std::uint32_t ms) {
        auto* self = static_cast<Layers*>(data);
        std::erase(self->asked_, callback);
        wl_callback_destroy(callback);
        const bool wasKnown = self->pace_.known();
        self->pace_.shown(ms);
        if (!wasKnown && self->pace_.known()) {
            for (wl_callback* c : self->asked_) wl_callback_destroy(c);
            self->asked_.clear();
            if (self->paced_) self->paced_(self->pace_);
        }
    }
    static constexpr wl_callback_listener shownListener{shown};

    // The window's surface once the compositor shows it; nothing before.
    static wl_surface* shownSurface(QWindow* window) {
        if (!window || !window->isExposed()) return nullptr;
        return static_cast<wl_surface*>(
            QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window));
    }

    Cover& coverOf(QWindow* window) {
        // A window gone took its surface along: its layers go too.
        std::erase_if(covers_, [](Cover& c) {
            if (c.window) return false;
            c.destroy();
            return true;
        });
        for (Cover& c : covers_)
            if (c.window == window) return c;
        Cover& c = covers_.emplace_back();
        c.window = window;
        return c;
    }

    wl_buffer* bufferOf(const Image& image) {
        auto [it, fresh] = buffers_.try_emplace(&image);
        if (fresh) it->second = shmBuffer(g_.shm, image.width, image.height, image.pixels.data());
        return it->second;
    }

    wl_display* display_;
    wl_event_queue* queue_;
    Globals g_;
    wl_region* noInput_; // our surfaces take no input: the window below them does
    std::vector<Cover> covers_;
    std::map<const Image*, wl_buffer*> buffers_;
    std::vector<std::unique_ptr<Feedback>> feedback_; // awaiting the compositor's word
    std::function<void(const FramePace&)> paced_;
    FramePace pace_;
    wl_surface* timed_ = nullptr;      // whose frames are timed: the window's own surface
    wl_surface* timedProxy_ = nullptr; // it, with its frame callbacks on our queue
    std::vector<wl_callback*> asked_;  // frames not known to be shown yet
};

} // namespace

std::unique_ptr<WaylandLayers> WaylandLayers::make(std::function<void(const FramePace&)> paced) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
    auto* display = static_cast<wl_display*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("display"));
    if (!display) return nullptr;
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    Globals g;
    wl_registry_add_listener(registry, &Globals::listener, &g);
    wl_display_roundtrip_queue(display, queue);
    if (g.presentation) wl_display_roundtrip_queue(display, queue); // its clock
    wl_registry_destroy(registry);
    if (!g.complete()) {
        if (g.presentation) wp_presentation_destroy(g.presentation);
        if (g.compositor) wl_compositor_destroy(g.compositor);
        if (g.subcompositor) wl_subcompositor_destroy(g.subcompositor);
        if (g.shm) wl_shm_destroy(g.shm);
        if (g.viewporter) wp_viewporter_destroy(g.viewporter);
        wl_event_queue_destroy(queue);
        return nullptr;
    }
    return std::make_unique<Layers>(display, queue, g, std::move(paced));
}

} // namespace toolkit::qt
