// The real program, started and driven like the real one (the bench script
// clicks Select, an option and OK with X input), that also counts the lock
// window's drift ticks. Once OK has been clicked it waits SETTLE seconds,
// then prints "measuring", measures for SECONDS and prints one more line:
//   <horizontal ticks/s> <vertical ticks/s> <program CPU s per s> <wake-ups/s>
// (wake-ups: voluntary context switches of all the program's threads)
// and ends as a click on the planet would.
//
// With "drive", it clicks Select, "click only" and OK itself, from a second
// after it starts, as clicks from the screen arrive: for
// displays the script has no input for (a headless Wayland compositor).
//
//   lock_bench SETTLE SECONDS [drive]
#include <sys/resource.h>

#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <cstdio>
#include <cstdlib>

#include "app/mirufea.h"
#include "toolkit/contract/input.h"
#include "toolkit/contract/run.h"

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

long wakeups() {
    long sum = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("voluntary_ctxt_switches:")) sum += std::stol(line.substr(24));
    }
    return sum;
}

struct Snapshot {
    std::chrono::steady_clock::time_point at;
    long across, down;
    double cpu;
    long wakeups;
};

struct Counter {
    long across = 0, down = 0;
    Snapshot from{};
    Snapshot take() const { return {std::chrono::steady_clock::now(), across, down, cpuSeconds(), wakeups()}; }

    // Counts each tick, then runs the window's own handler.
    void watch(Form2& lock) {
        lock.Tim1.onTimer = [this, tick = lock.Tim1.onTimer] { ++across, tick(); };
        lock.Tim2.onTimer = [this, tick = lock.Tim2.onTimer] { ++down, tick(); };
    }
    void print() const {
        const Snapshot to = take();
        const double s = std::chrono::duration<double>(to.at - from.at).count();
        std::printf("%.3f %.3f %.5f %.1f\n", (to.across - from.across) / s, (to.down - from.down) / s, (to.cpu - from.cpu) / s,
                    static_cast<double>(to.wakeups - from.wakeups) / s);
        std::fflush(stdout);
    }
};

int msOf(double seconds) { return static_cast<int>(seconds * 1000); }

// Select, "click only", OK, 300 ms apart, as the script clicks them.
void driveSetup(Form1& setup) {
    QTimer::singleShot(1000, [&setup] { toolkit::Input::click(setup.Selcmd1); });
    QTimer::singleShot(1300, [&setup] { toolkit::Input::click(setup.Opt1(1)); });
    QTimer::singleShot(1600, [&setup] { toolkit::Input::click(setup.Okcmd1); });
}

} // namespace

int main(int argc, char** argv) {
    const double settle = argc > 1 ? std::atof(argv[1]) : 1.0;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    const bool drive = argc > 3 && std::string(argv[3]) == "drive";
    Counter counter;

    return toolkit::run("mirufea", [&](toolkit::Platform platform) {
        auto program = std::make_unique<Mirufea>(std::move(platform));
        program->start();
        Mirufea* running = program.get();
        toolkit::Control& ok = program->form1.get()->Okcmd1;
        ok.onClick = [&counter, running, okClick = ok.onClick, settle, seconds] {
            okClick();
            if (Form2* lock = running->form2.get()) counter.watch(*lock);
            QTimer::singleShot(msOf(settle), Qt::PreciseTimer, [&counter] {
                counter.from = counter.take();
                std::puts("measuring"); // for the script to measure the display server over the same time
                std::fflush(stdout);
            });
            QTimer::singleShot(msOf(settle + seconds), Qt::PreciseTimer, [&counter, running] {
                counter.print();
                running->end();
            });
        };
        if (drive) driveSetup(*program->form1.get());
        return program;
    });
}
