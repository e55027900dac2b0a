#pragma once
// The drift recomputed on its own, with plain 64-bit integers, as the
// sweeps describe it: the airliner from 100 (1) in steps of 200 (151) up
// to the first position at least W (H); the planet first at -150 (-30),
// then from R - 150 (S - 30) in steps of 150 (30) down to the first
// position at most 0 (-100), R and S being W and H rounded to the nearest
// whole twip, a half to even. A screen that shrinks below the planet ends
// its sweep: it re-enters from R - 150 (S - 30). No code of the program is
// used.
#include <cmath>
#include <cstdint>

enum class Axis { Across, Down }; // Tim1 moves the lefts, Tim2 the tops

// One picture pair's positions on one axis after a tick, with the counters.
struct Sample {
    double img1, img2;
    std::int64_t img1Counter, img2Counter;
    friend bool operator==(const Sample&, const Sample&) = default;
};

class DriftModel {
public:
    DriftModel(Axis axis, double size)
        : across_(axis == Axis::Across), size_(size), p1_(start1()), p2_(-step2()) {}

    // The positions and counters right after the next tick on this axis,
    // on a screen of the model's size or of the size the screen has now.
    Sample next() { return next(size_); }
    Sample next(double size) {
        const std::int64_t wrap = std::llrint(size), shrunk = std::llrint(size - step2());
        const bool wraps1 = p1_ >= size, low = p2_ <= (across_ ? 0 : -100), high = p2_ >= size;
        // Across, the low edge is tested last and wins; down, the high edge.
        const std::int64_t c2 = across_ ? (low ? wrap : high ? shrunk : p2_) : (high ? shrunk : low ? wrap : p2_);
        const Sample s{double(p1_), double(p2_), wraps1 ? 0 : p1_ + (across_ ? 100 : 150), c2};
        p1_ = wraps1 ? start1() : p1_ + (across_ ? 200 : 151);
        p2_ = c2 - step2();
        return s;
    }

private:
    std::int64_t start1() const { return across_ ? 100 : 1; }
    std::int64_t step2() const { return across_ ? 150 : 30; }

    bool across_;
    double size_;
    std::int64_t p1_, p2_;
};
