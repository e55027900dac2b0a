#include "toolkit/run.h"

#include "toolkit/qt/run.h"

#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "toolkit/qt/clock.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/window.h"
#include "toolkit/qt/screen.h"
#include "toolkit/qt/x11.h"

namespace toolkit::qt {

namespace {
std::string_view env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A Wayland display is a socket: WAYLAND_DISPLAY (default "wayland-0"),
// in XDG_RUNTIME_DIR unless it is an absolute path.
std::string waylandProblem() {
    const std::string name = env("WAYLAND_DISPLAY").empty() ? "wayland-0" : std::string(env("WAYLAND_DISPLAY"));
    std::string path = name;
    if (name.front() != '/') {
        if (env("XDG_RUNTIME_DIR").empty()) return "cannot open Wayland display " + name + ": XDG_RUNTIME_DIR is not set";
        path = std::string(env("XDG_RUNTIME_DIR")) + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return "cannot open Wayland display " + path;
    path.copy(address.sun_path, path.size());
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool reached = s >= 0 && connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (s >= 0) close(s);
    return reached ? std::string() : "cannot open Wayland display " + path;
}

// Qt itself aborts with a screenful of plugin messages when it finds no
// display; say it in one line instead. Unless told otherwise, Qt runs on
// a Wayland display where there is one, else on X. Returns why the
// display cannot be used, or "".
std::string displayProblemForQt() {
    const std::string_view platform = env("QT_QPA_PLATFORM");
    if (platform.find(';') != std::string_view::npos) return {}; // Qt tries the list itself
    if (platform.starts_with("wayland")) return waylandProblem();
    if (platform.starts_with("xcb")) return displayProblem();
    if (!platform.empty()) return {}; // offscreen, vnc, ...: no display to check
    const bool wayland = !env("WAYLAND_DISPLAY").empty();
    const bool x11 = !env("DISPLAY").empty();
    if (!wayland && !x11) return "no display: neither WAYLAND_DISPLAY nor DISPLAY is set";
    if (wayland) {
        std::string problem = waylandProblem();
        if (problem.empty() || !x11) return problem;
    }
    return displayProblem();
}
} // namespace

void setUpApplication() {
    // The program ends itself; closing its last window is not the end.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    installFontSubstitutes();
}

} // namespace toolkit::qt

namespace toolkit {

using namespace qt;

int run(const char* programName, const Starter& start) {
    if (const std::string problem = displayProblemForQt(); !problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", programName, problem.c_str());
        return 1;
    }
    // The program takes no command line: Qt gets none of its arguments.
    int argc = 1;
    std::string name = programName;
    char* argv[] = {name.data(), nullptr};
    QApplication app(argc, argv);
    setUpApplication();

    QtClock clock;
    QtScreen screen;
    QtPeerFactory peers;
    Program* running = nullptr;
    // Unloaded windows go once Qt is back in its loop, after the event.
    auto retire = [&running] {
        QMetaObject::invokeMethod(qApp, [&running] {
            if (running) running->disposeRetired();
        }, Qt::QueuedConnection);
    };
    return runProgram(programName, start, {clock, screen, &peers, [] { QCoreApplication::exit(0); }, retire},
                      [&running](Program& program) {
                          running = &program;
                          QApplication::exec();
                          running = nullptr;
                      });
}

} // namespace toolkit
