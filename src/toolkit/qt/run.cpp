#include "toolkit/run.h"

#include "toolkit/qt/run.h"

#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "toolkit/qt/clock.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/peers.h"
#include "toolkit/qt/screen.h"
#include "toolkit/qt/x11.h"

namespace toolkit::qt {

namespace {
// Qt itself aborts with a screenful of plugin messages when it finds no
// display; say it in one line instead.
bool needsX11() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return !platform || !*platform || std::strncmp(platform, "xcb", 3) == 0;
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
    if (needsX11()) {
        if (const std::string problem = displayProblem(); !problem.empty()) {
            std::fprintf(stderr, "%s: %s\n", programName, problem.c_str());
            return 1;
        }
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
    std::unique_ptr<Program> program = start({clock, screen, &peers, [] { QCoreApplication::exit(0); }});
    const int status = program->ended() ? 0 : app.exec();
    program.reset();
    return status;
}

} // namespace toolkit
