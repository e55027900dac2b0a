#pragma once
// The whole program on a hand-driven clock and a screen of a chosen size,
// with no peers: what the windows set and read back is all there is.
#include <stdexcept>

#include "app/mirufea.h"
#include "toolkit/model/clock.h"
#include "toolkit/contract/peer.h"
#include "toolkit/model/screen.h"
#include "toolkit/contract/input.h"
#include "toolkit/testing/test_clock.h"
#include "toolkit/testing/test_screen.h"
#include "toolkit/testing/model_probe.h"

struct Harness {
    // 640 x 480 pixels at 15 twips per pixel unless a test says otherwise.
    // With `peers`, each window gets the peer that the factory makes.
    explicit Harness(double width = 9600, double height = 7200, toolkit::PeerFactory* peers = nullptr)
        : screen(width, height), program({clock, screen, peers}) {}

    Form1& setup() { return *program.form1.get(); }
    Form2& lock() { return *program.form2.get(); }
    // Starts the program as main does.
    Harness& start() {
        program.start();
        return *this;
    }
    void advance(std::int64_t ms) { clock.advance(ms); }

    // A press of `button` on the window's own surface, where no label or
    // image lies.
    static void pressSurface(toolkit::Window& w, std::int16_t button, std::int16_t shift = 0) {
        for (float y = 0; y < 7200; y += 240)
            for (float x = 0; x < 9600; x += 240)
                if (!toolkit::ModelProbe::controlAt(w, x, y)) return toolkit::Input::mousePressed(w, button, shift, x, y);
        throw std::logic_error("no free place on the window");
    }
    // A left click where the control is now, as the mouse makes it.
    static void clickAt(toolkit::Control& c) {
        const float x = c.left() + c.width() / 2, y = c.top() + c.height() / 2;
        toolkit::Input::mousePressed(c.window(), toolkit::LeftButton, 0, x, y);
        toolkit::Input::mouseReleased(c.window(), toolkit::LeftButton, x, y);
    }

    toolkit::TestClock clock;
    toolkit::TestScreen screen;
    Mirufea program;
};
