#pragma once
// Where the screen tells, surface by surface, when it presented each of
// the window's frames (a compositor's presentation feedback): which frame
// a surface showed at a moment, and whether all it may have shown then
// has been told yet.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/model/clock.h"

namespace toolkit {

// A frame of a window, numbered as it is collected (Presentation).
using FrameId = std::uint64_t;
// One of the platform's surfaces that show a window (an output's part of it).
using SurfaceId = std::uintptr_t;

class ToldFrames {
public:
    // The frame went to the surface at `sent`; the screen will tell of it.
    void awaited(SurfaceId surface, FrameId frame, Nanoseconds sent);
    // The surface showed the frame from `at` on, until it showed a later one.
    void presented(SurfaceId surface, FrameId frame, Nanoseconds at);
    // The surface never showed the frame as such: a later frame of ours
    // replaced it first, then it was never on the screen. Where none has
    // replaced it, someone else's content update (the toolkit redrawing
    // the surface) carried it to the screen instead: it counts as
    // presented when told, `at`, but only on a surface that presents
    // frames at all. Where every frame is discarded (sway's headless
    // outputs present none), a discard says nothing of when the frame was
    // on the screen, and `at`, the moment the word was read, may come long
    // after the presses it was shown to.
    void discarded(SurfaceId surface, FrameId frame, Nanoseconds at);

    // Whether the surface has told of every frame sent to it before `by`
    // (so that which one it showed then is known), or the oldest untold
    // one has gone untold for more than `patience` before `now` while the
    // program listened (from when it was sent, or from `heard`, when the
    // press reached the program, whichever is later): the screen no longer
    // shows that surface, and the frames told are all there is to go by.
    // A program that stalled after sending a frame heard nothing of it
    // meanwhile, and a compositor may tell of a frame only with the next
    // one it draws: its word lies behind the press.
    // A surface that has yet to tell of a frame presented (a compositor
    // that only ever discards them, as sway's headless outputs do, which
    // present nothing) keeps no press waiting.
    bool settled(SurfaceId surface, Nanoseconds by, Nanoseconds heard, Nanoseconds now) const;
    // The frames the surface may have shown between `from` and `until`:
    // the one it showed at `from`, then each presented before `until`, in
    // order; nothing when it had presented none by `from` (what it showed
    // then is not known).
    const std::vector<FrameId>& shownBetween(SurfaceId surface, Nanoseconds from, Nanoseconds until) const;

    // How long a frame may go untold before the surface is taken for one
    // the screen does not show.
    static constexpr Nanoseconds patience = 250 * NanosecondsPerMs;
    // How many frames are kept, of every surface together: a second of
    // frames at 60 a second on four outputs.
    static constexpr std::size_t kept = 256;

private:
    // Carried: discarded, with nothing of ours replacing it (see discarded).
    enum class State : std::uint8_t { Awaited, Presented, Carried, Never };
    struct Told {
        SurfaceId surface = 0;
        FrameId frame = 0;
        Nanoseconds sent = 0;
        Nanoseconds at = 0; // presented
        State state = State::Never;
    };
    Told* find(SurfaceId surface, FrameId frame);
    // Whether the surface has told of a frame it presented, among those kept.
    bool presents(SurfaceId surface) const;

    std::array<Told, kept> told_{}; // a ring
    std::size_t next_ = 0;
    mutable std::vector<FrameId> shown_;
};

} // namespace toolkit
