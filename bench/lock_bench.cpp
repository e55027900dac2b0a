// Runs the real lock window for a fixed time and prints how often its two
// drift timers ticked against their nominal rates, the CPU time it took
// (and the X server's, given XSERVER_PID), and the peak memory.
// Started by run-lock-bench.sh under its own X server.
#include <sys/resource.h>
#include <unistd.h>

#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/mirufea.h"
#include "toolkit/run.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double ownCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// CPU seconds of another process from /proc (user + system), or -1.
double processCpu(const char* pid) {
    if (!pid || !*pid) return -1;
    std::ifstream in(std::string("/proc/") + pid + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::stod(f);
        if (i == 15) stime = std::stod(f);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Snapshot {
    Clock::time_point at;
    long across = 0, down = 0;
    double cpu = 0, serverCpu = 0;
};

struct Counts {
    long across = 0, down = 0;
    Snapshot take() const {
        return {Clock::now(), across, down, ownCpu(), processCpu(std::getenv("XSERVER_PID"))};
    }
};

void row(const char* what, double measured, double nominal) {
    if (nominal > 0)
        std::printf("  %-24s %10.2f %10.0f %9.1f %%\n", what, measured, nominal, 100.0 * measured / nominal);
    else
        std::printf("  %-24s %10.3f\n", what, measured);
}

void report(const char* title, const Snapshot& from, const Snapshot& to) {
    const double s = seconds(to.at - from.at);
    std::printf("%s: %.2f s\n", title, s);
    std::printf("  %-24s %10s %10s %11s\n", "", "measured", "nominal", "ratio");
    row("horizontal ticks/s", (to.across - from.across) / s, 200);
    row("vertical ticks/s", (to.down - from.down) / s, 40);
    row("program CPU s per s", (to.cpu - from.cpu) / s, 0);
    if (from.serverCpu >= 0 && to.serverCpu >= 0) row("X server CPU s per s", (to.serverCpu - from.serverCpu) / s, 0);
}

} // namespace

int main(int argc, char** argv) {
    const double runFor = argc > 1 ? std::atof(argv[1]) : 10.0;
    // The first full-screen paint delays the first ticks; the steady figures leave out the first second.
    const double settle = 1.0;
    Counts counts;
    Snapshot start, settled;

    return toolkit::run("lock_bench", [&](toolkit::Platform platform) {
        auto program = std::make_unique<Mirufea>(std::move(platform));
        program->start();
        Form1& setup = *program->form1.get();
        setup.Selcmd1.click();
        setup.Opt1(0).click();
        setup.Okcmd1.click();

        Form2& lock = *program->form2.get();
        lock.Tim1.onTimer = [&, tick = lock.Tim1.onTimer] { ++counts.across, tick(); };
        lock.Tim2.onTimer = [&, tick = lock.Tim2.onTimer] { ++counts.down, tick(); };
        start = counts.take();

        Mirufea* running = program.get();
        QTimer::singleShot(static_cast<int>(settle * 1000), Qt::PreciseTimer, [&] { settled = counts.take(); });
        QTimer::singleShot(static_cast<int>(runFor * 1000), Qt::PreciseTimer, [&, running] {
            const Snapshot end = counts.take();
            rusage u{};
            getrusage(RUSAGE_SELF, &u);
            report("lock window shown, whole run", start, end);
            report("after the first second", settled, end);
            std::printf("  %-24s %10.1f\n", "peak memory (MB)", static_cast<double>(u.ru_maxrss) / 1024.0);
            std::fflush(stdout);
            running->end();
        });
        return program;
    });
}
