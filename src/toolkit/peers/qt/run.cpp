#include "toolkit/contract/run.h"
#include "toolkit/contract/input.h"

#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/peers/qt/clock.h"
#include "toolkit/peers/qt/fonts.h"
#include "toolkit/peers/qt/window.h"
#include "toolkit/peers/qt/screen.h"
#include "toolkit/peers/qt/display.h"
#include "toolkit/peers/qt/read_ahead.h"
#include "toolkit/peers/qt/session_bus.h"
#include "toolkit/peers/qt/x11/server.h"

namespace toolkit::qt {

void setUpApplication() {
    // The program ends itself; closing its last window is not the end.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

namespace {

// While Qt starts, its messages are held back: where its platform fails to
// start, Qt says so in several lines and aborts; the program says it in
// one and exits with status 1. Once Qt is up the messages go out as usual.
// (Qt takes a plain function, so what it needs lives here, for start-up.)
struct StartMessages {
    const char* programName = nullptr;
    std::vector<std::pair<QtMsgType, QString>> held;
    QString platformProblem; // the first thing Qt's platform layer said
    QtMessageHandler previous = nullptr;
};
StartMessages startMessages;

void holdStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        startMessages.held.emplace_back(type, text);
        if (startMessages.platformProblem.isEmpty() && context.category &&
            QByteArrayView(context.category).startsWith("qt.qpa"))
            startMessages.platformProblem = text;
        return;
    }
    // The platform layer's first words (which display it could not reach,
    // say) are the reason; Qt's last ones only say that it gives up.
    const QString why = startMessages.platformProblem.isEmpty() ? text : startMessages.platformProblem;
    std::fprintf(stderr, "%s: cannot start: %s\n", startMessages.programName,
                 why.section(u'\n', 0, 0).trimmed().toLocal8Bit().constData());
    std::_Exit(1);
}

// Starts Qt's application object with start-up messages held back until
// the program knows it can go on.
class StartedApplication {
public:
    StartedApplication(const char* programName, int& argc, char** argv) : app_((hold(programName), argc), argv) {}

    void releaseMessages() {
        qInstallMessageHandler(startMessages.previous); // null: Qt's own
        for (auto& [type, text] : std::exchange(startMessages.held, {}))
            qt_message_output(type, QMessageLogContext(), text);
    }

private:
    static void hold(const char* programName) {
        startMessages.programName = programName;
        startMessages.previous = qInstallMessageHandler(holdStartMessage);
    }
    QApplication app_;
};

} // namespace

} // namespace toolkit::qt

namespace toolkit {

using namespace qt;

int run(const char* programName, const Starter& start) {
    if (const std::string problem = displayProblem(); !problem.empty()) return cannotShowWindows(programName, problem);
    std::jthread reading = readAhead();
    launchNoSessionBus();
    // The program takes no command line: Qt gets none of its arguments.
    int argc = 1;
    std::string name = programName;
    char* argv[] = {name.data(), nullptr};
    StartedApplication app(programName, argc, argv);
    if (const std::string problem = drawingProblem(); !problem.empty()) return cannotShowWindows(programName, problem);
    app.releaseMessages();
    endAtServerLoss();
    setUpApplication();

    QtClock clock;
    QtScreen screen;
    QtPeerFactory peers{[&clock](const FramePace& pace) { clock.follow(pace); }};
    reading.join(); // the program's first window is made and measures its texts
    Program* running = nullptr;
    // Unloaded windows go once Qt is back in its loop, after the event.
    auto retire = [&running] {
        QMetaObject::invokeMethod(qApp, [&running] {
            if (running) Input::disposeRetired(*running);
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
