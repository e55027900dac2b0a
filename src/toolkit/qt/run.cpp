#include "toolkit/run.h"

#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/qt/clock.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/window.h"
#include "toolkit/qt/screen.h"
#include "toolkit/linux/display.h"

namespace toolkit::qt {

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
    if (const std::string problem = displayProblem(); !problem.empty()) {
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
    const int status =
        runProgram(programName, start, {clock, screen, &peers, [] { QCoreApplication::exit(0); }, retire},
                   [&running](Program& program) {
                       running = &program;
                       QApplication::exec();
                       running = nullptr;
                   });
    // Qt's Wayland client, taking down its display, may wait for ever on
    // its event thread: the program would stay on after its windows went.
    // Its end is immediate anyway, and the windows go with the connection.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace toolkit
