// clock-rate [seconds]: runs a 5 ms and a 25 ms timer on the real Windows
// clock, as the lock window's drift does, and prints the rates they reach
// over the wall time (every tick due by the end counted) and the spread of
// the gaps between ticks.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "support/table_window.h"
#include "toolkit/model/program.h"
#include "toolkit/peers/win32/clock.h"
#include "now_ms.h"
#include "toolkit/contract/input.h"
#include "toolkit/testing/test_screen.h"

namespace {

const toolkit::ControlRow timers[] = {
    {.name = "Fast", .kind = toolkit::ControlKind::Timer, .interval = 5},
    {.name = "Slow", .kind = toolkit::ControlKind::Timer, .interval = 25},
};

void report(const char* name, int interval, std::vector<double> at, double seconds) {
    std::vector<double> gaps;
    for (std::size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    auto pick = [&](double q) { return gaps.empty() ? 0.0 : gaps[static_cast<std::size_t>(q * (gaps.size() - 1))]; };
    std::printf("%s timer, %d ms: %.1f ticks/s (ideal %.1f); gap median %.2f ms, 1%% %.2f, 99%% %.2f, max %.2f\n", name,
                interval, at.size() / seconds, 1000.0 / interval, pick(0.5), pick(0.01), pick(0.99),
                gaps.empty() ? 0.0 : gaps.back());
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    toolkit::win32::Win32Clock clock;
    toolkit::TestScreen screen(15360, 11520);
    toolkit::Program program({clock, screen});
    std::vector<double> fast, slow;
    toolkit::FormRef<TableWindow> window(program, [&] {
        auto w = std::make_unique<TableWindow>(program, toolkit::WindowSettings{}, timers);
        w->timer("Fast").onTimer = [&] { fast.push_back(nowMs()); };
        w->timer("Slow").onTimer = [&] { slow.push_back(nowMs()); };
        return w;
    });
    const double start = nowMs();
    window(); // created: its timers start

    while (nowMs() - start < seconds * 1000.0) {
        MsgWaitForMultipleObjectsEx(0, nullptr, std::min<DWORD>(clock.wait(), 100), QS_ALLINPUT, 0);
        clock.fireIfDue();
    }
    // An event: the ticks due before it come first, so every tick due by
    // now is counted.
    toolkit::Input::deliver(program, [] {});
    const double elapsed = (nowMs() - start) / 1000.0;
    std::printf("clock: woken once per frame of the screen\n");
    report("fast", 5, fast, elapsed);
    report("slow", 25, slow, elapsed);
    return 0;
}
