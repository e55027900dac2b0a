#pragma once
// On Wayland a covering window's frames that move only pictures over its
// background are shown as the compositor shows them cheapest: each output's
// surface keeps the background Qt drew in it once, and each picture is a
// surface of its own above it, sent once and placed at each frame, cut to
// the output's part. A frame then sends no buffer and asks for no answer,
// once the pace the compositor shows frames at is known: until then each
// frame asks when it was shown.
#include <QRect>
#include <functional>
#include <memory>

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
    // Shows what was placed since the last commit, on every surface at once.
    virtual void commit() = 0;
    // Takes every picture away.
    virtual void clear() = 0;
};

} // namespace toolkit::qt
