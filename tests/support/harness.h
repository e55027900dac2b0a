#pragma once
// The whole program on a hand-driven clock and a screen of a chosen size,
// with no peers: what the windows set and read back is all there is.
#include "app/mirufea.h"
#include "toolkit/clock.h"
#include "toolkit/screen.h"

struct Harness {
    // 640 x 480 pixels at 15 twips per pixel unless a test says otherwise.
    explicit Harness(double width = 9600, double height = 7200) : screen(width, height) {}

    Form1& setup() { return *program.form1.get(); }
    Form2& lock() { return *program.form2.get(); }
    // Starts the program as main does.
    Harness& start() {
        program.start();
        return *this;
    }
    void advance(std::int64_t ms) { clock.advance(ms); }

    toolkit::TestClock clock;
    toolkit::TestScreen screen;
    Mirufea program{{clock, screen}};
};
