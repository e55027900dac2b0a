// Handler ticks per second of the windows' own logic on the test clock, on
// one core, with no peers: the drift, the title animation, the cursor, and
// an hour of the whole lock through the clock. Prints one line per figure:
//   <what> <million ticks per second>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "support/harness.h"
#include "toolkit/contract/input.h"

namespace {

// Runs `step` (which makes `ticksPerStep` handler ticks) until at least a
// second has passed; returns million ticks per second.
double rate(const std::function<void()>& step, std::int64_t ticksPerStep) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::int64_t ticks = 0;
    double elapsed = 0;
    while (elapsed < 1.0) {
        for (int i = 0; i < 1000; ++i) step();
        ticks += 1000 * ticksPerStep;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return static_cast<double>(ticks) / elapsed / 1e6;
}

// A shown lock window on a 1920 x 1080 screen, click-only mode.
struct Locked : Harness {
    Locked() : Harness(1920 * 15, 1080 * 15) {
        start();
        toolkit::Input::click(setup().Selcmd1);
        toolkit::Input::click(setup().Opt1(1));
        toolkit::Input::click(setup().Okcmd1);
    }
};

} // namespace

int main() {
    {
        Locked h;
        Form2& lock = h.lock();
        std::printf("drift %.1f\n", rate([&] { lock.Tim1.onTimer(), lock.Tim2.onTimer(); }, 2));
        std::printf("cursor %.1f\n", rate([&] { lock.Tim3.onTimer(), toolkit::Input::mousePressed(lock, toolkit::RightButton, 0, 20, 20); }, 2));
        // An hour of lock: 720000 + 144000 + 360 ticks of its three timers.
        std::printf("lock-clock %.1f\n", rate([&] { h.advance(5); }, 1) * 1.2005);
    }
    {
        Harness h(1920 * 15, 1080 * 15);
        h.start();
        Form1& setup = h.setup();
        std::printf("title %.1f\n", rate([&] { (setup.Tim1.enabled() ? setup.Tim1 : setup.Tim2).onTimer(); }, 1));
    }
    return 0;
}
