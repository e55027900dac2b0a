#pragma once
// On Wayland a covering window's frames that move only pictures over its
// background are shown as the compositor shows them cheapest: each output's
// surface keeps the background Qt drew in it once, and each picture is a
// surface of its own above it, sent once and placed at each frame, cut to
// the output's part. A frame then sends no buffer and asks for no answer,
// once the pace the compositor shows frames at is known: until then each
// frame asks when it was shown.
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "toolkit/drawing/drawing.h"
#include "toolkit/model/frame_pace.h"

class QWindow;

namespace toolkit::qt {

// One surface showing a covering window on an output, the part of the
// window (its pixels) it shows, and the output's scale (its pixels a
// window pixel).
struct CoverPart {
    QWindow* window = nullptr;
    QRect part;
    double scale = 1;
};

// What the compositor told of a frame committed on a surface
// (presentation-time): when it presented it, on the steady clock
// (clock.h's steadyTime), or nothing where it never showed it.
struct FrameNews {
    std::uintptr_t surface = 0; // the QWindow it was committed on
    std::uint64_t frame = 0;    // the number `committed` gave it
    std::optional<std::int64_t> presented;
};

class WaylandLayers {
public:
    virtual ~WaylandLayers() = default;
    // Nothing where the platform is not Wayland or its compositor offers
    // no subsurfaces, viewports or shared memory. `paced` learns the pace
    // of the window's own output whenever it becomes known or unknown.
    static std::unique_ptr<WaylandLayers> make(std::function<void(const FramePace&)> paced);
    // Puts the layers (window pixels) on the part's surface, from the
    // next commit() on; a surface not shown yet gets them at a later frame.
    virtual void place(const CoverPart& cover, const Layers& layers) = 0;
    // Shows what was placed since the last commit, on every surface at
    // once. Where the compositor tells when it presents each frame,
    // `committed` is asked for the number of the frame going to each
    // surface (its QWindow), and `news` hears of each once the compositor
    // has told.
    virtual void commit(const std::function<std::uint64_t(std::uintptr_t)>& committed) = 0;
    void whenTold(std::function<void(const FrameNews&)> news) { news_ = std::move(news); }
    // Hands on what the compositor has told by now.
    virtual void readNews() = 0;
    // Takes every picture away.
    virtual void clear() = 0;

protected:
    std::function<void(const FrameNews&)> news_;
};

} // namespace toolkit::qt
