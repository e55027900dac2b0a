#pragma once
// What a window's screen must redraw at a frame. The pictures on the
// window's surface (its images) are drawn where the last frame showed them;
// at the next frame each picture that moved, appeared, vanished or changed
// is redrawn at its old and its new place, and nowhere else.
//
// Each place is kept with the time its frame was presented and the time
// the next one replaced it, so that a press is judged by the frames that
// may have been on the screen when it was made, however late it reaches
// the program.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "toolkit/model/basics.h"
#include "toolkit/model/clock.h"
#include "toolkit/model/picture.h"
#include "toolkit/presentation/told_frames.h"

namespace toolkit {

class Control;
class Window;

// When an input event was made, on the model's clock, from its stamp in
// whole milliseconds of the same steady clock, wrapping at 32 bits (X
// server time, Wayland event time): the start of that millisecond. A
// stamp from the future or more than a minute old is of another clock:
// the event counts as made `now`.
Nanoseconds madeAt(std::uint32_t stampMs, Nanoseconds now);

// How a screen shows a window's frames. Where it does not say which frame
// it had drawn at a press: each from the moment it is presented until up
// to `lag` after the next one replaced it. Where it says: that frame, or
// one presented up to `composited` before it, which a compositor drawing
// the screen from the window later may still have shown.
struct ScreenLag {
    Nanoseconds lag = 0;
    Nanoseconds composited = 0;
};

// When a press was made, as the platform tells it.
struct PressTime {
    // From its stamp (madeAt()): the press was made at `made` or up to
    // `within` after it. A stamp in whole milliseconds of the model's
    // clock is good to its millisecond; one of a coarser clock, or of a
    // clock set against the model's only so closely, to its step and how
    // closely the two are known.
    Nanoseconds made = 0;
    Nanoseconds within = NanosecondsPerMs;
    // Where the screen says which of the window's frames it had drawn when
    // the press was made: a moment of the model's clock by which that
    // frame, and no later one, had been presented.
    std::optional<Nanoseconds> frameDrawn;
    // Where the screen tells when it presented each frame on the surface
    // the press was made on (ToldFrames): that surface. The press is then
    // judged by the frame it showed when the press was made.
    std::optional<SurfaceId> surface;
};

class Presentation {
public:
    // Compares the window's pictures now with the last frame and takes
    // them as shown at `at`; returns the region to redraw, empty when
    // nothing moved. The region stays valid until the next call.
    std::span<const Area> collect(const Window& window, Nanoseconds at);
    // The frame collected last reached the screen at `at`, no earlier: the
    // places it replaced were shown until then, and its own from then on;
    // with `surely`, it had reached it by then, and the places it replaced
    // showed no longer (without, up to the screen's lag after `at`).
    void reached(Nanoseconds at, std::optional<Nanoseconds> surely = std::nullopt);
    // Where the last frame showed the picture; nothing if it showed none.
    std::optional<Area> shown(const Control& image) const;
    // Whether a frame has been presented yet.
    bool presented() const { return presented_; }
    // The frame collected last went to the surface at `sent`, and the
    // screen will tell when it presented it: its number.
    FrameId awaited(SurfaceId surface, Nanoseconds sent);
    ToldFrames& told() { return told_; }
    // Whether the press, which reached the program at `heard`, can be
    // judged yet at `now`: the screen has told of every frame the surface
    // it was made on may have shown then (ToldFrames::settled).
    bool settled(const PressTime& press, Nanoseconds heard, Nanoseconds now) const;
    // The image of `run` (images of the surface, bottom first) that a
    // frame which may have been on the screen when the press was made
    // showed topmost over the point; nothing if none did. Each frame is judged
    // whole: an image that lay over the point only in another frame did
    // not hide it. Where those frames differ, one that answers clicks, the
    // topmost such: the user may have aimed at it, and the other would do
    // nothing with the press.
    Control* imageAt(std::span<Control* const> run, float x, float y, PressTime press, ScreenLag screen) const;

    // How many earlier places of each picture are kept: a second of drift
    // at 60 frames a second; a press that reaches the program later than
    // that is judged by the places kept.
    static constexpr std::size_t kept = 64;

private:
    struct Shown;
    // Where the image was shown from `at` on; nothing: nowhere, or earlier
    // than the places kept.
    std::optional<Area> placeAt(const Shown& s, Nanoseconds at) const;
    // The earliest moment whose frame may still have shown at `made`.
    Nanoseconds stillShown(Nanoseconds made, ScreenLag screen) const;
    // Where the frame showed the image; nothing: nowhere, or in a frame
    // earlier than the places kept.
    std::optional<Area> placeIn(const Shown& s, FrameId frame) const;
    // The topmost image of `run` that the frame `place` gives the places
    // of showed over the point (its index in `run`), or -1.
    template <class PlaceOf>
    std::ptrdiff_t topmost(std::span<Control* const> run, float x, float y, PlaceOf place) const;
    // The frames that may have been on the screen when the press was
    // made, each as `judge` takes it: a moment or a frame's number.
    template <class Judge>
    void framesAt(const PressTime& press, ScreenLag screen, Judge judge) const;

    struct Place {
        Area area;                // empty when not shown
        Nanoseconds from = 0;     // presented
        Nanoseconds until = 0;    // replaced by the next place
        FrameId frame = 0;        // the frame that first showed it
        FrameId next = 0;         // the frame that replaced it
        std::optional<Nanoseconds> gone; // by when surely replaced, where the screen said
    };
    struct Shown {
        const Control* image;
        Area area;                // empty when not shown
        Nanoseconds from = 0;
        FrameId frame = 0;
        const Picture* picture;
        std::array<Place, kept> before{}; // a ring of earlier places
        std::size_t next = 0;             // where the next earlier place goes
    };
    std::vector<Shown> shown_;
    std::vector<Area> region_;
    Nanoseconds collected_ = 0; // when the last frame was collected
    FrameId frame_ = 0;         // the number of the last frame collected
    bool presented_ = false;
    ToldFrames told_;
};

} // namespace toolkit
