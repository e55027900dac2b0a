#pragma once
// What a window's screen must redraw at a frame. The pictures on the
// window's surface (its images) are drawn where the last frame showed them;
// at the next frame each picture that moved, appeared, vanished or changed
// is redrawn at its old and its new place, and nowhere else.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "toolkit/basics.h"
#include "toolkit/picture.h"

namespace toolkit {

class Control;
class Window;

class Presentation {
public:
    // Compares the window's pictures now with the last frame and takes
    // them as shown; returns the region to redraw, empty when nothing moved.
    // The region stays valid until the next call.
    std::span<const Area> collect(const Window& window);
    // Where the last frame showed the picture; nothing if it showed none.
    std::optional<Area> shown(const Control& image) const;
    // Whether a frame has been presented yet.
    bool presented() const { return presented_; }
    // Whether one of the last frames showed the picture over the point:
    // the last frame, or one of the `late` frames before it.
    bool showedAt(const Control& image, float x, float y, int late) const;

    // The most frames a screen is taken to show late.
    static constexpr int mostLate = 4;

private:
    struct Shown {
        const Control* image;
        Area area;                // empty when not shown
        const Picture* picture;
        std::array<Area, mostLate> before{}; // the frames before the last, latest first
    };
    std::vector<Shown> shown_;
    std::vector<Area> region_;
    bool presented_ = false;
};

} // namespace toolkit
