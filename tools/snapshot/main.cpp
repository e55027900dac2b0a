// mirufea-snapshot: pictures of the program's windows at exact moments.
//
//   mirufea-snapshot [--screen WxH] setup <ms> <out.png>
//   mirufea-snapshot [--screen WxH] setup-select <ms> <out.png>
//   mirufea-snapshot [--screen WxH] lock <ms> <out.png>
//   mirufea-snapshot [--screen WxH] setup-frames <from> <to> <step> <dir>
//   mirufea-snapshot [--screen WxH] lock-frames <from> <to> <step> <dir>
//   mirufea-snapshot [--screen WxH] title-size <ms>...
//
// Times are milliseconds after the start, or after "OK" for the lock
// window ("Select" and "OK" are clicked at once, no option chosen).
// title-size prints, for each time, the title's points, width and height
// in twips, and whether it is shown. Without QT_QPA_PLATFORM the windows
// are drawn off screen on a screen of WxH pixels (default 640x480).
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "offscreen.h"
#include "stage.h"
#include "toolkit/contract/input.h"

namespace {

using Args = std::vector<std::string>;

enum class Scene { Setup, SetupSelect, Lock };

std::int64_t number(const std::string& s) {
    std::size_t used = 0;
    const long long v = std::stoll(s, &used);
    if (used != s.size() || v < 0) throw std::invalid_argument("not a time: " + s);
    return v;
}

void need(const Args& args, std::size_t count) {
    if (args.size() != count) throw std::invalid_argument("wrong number of arguments");
}

void enter(snapshot::Stage& stage, Scene scene) {
    stage.start();
    if (scene == Scene::Setup) return;
    toolkit::Input::click(stage.program().form1.get()->Selcmd1);
    if (scene == Scene::Lock) toolkit::Input::click(stage.program().form1.get()->Okcmd1);
}

void save(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) throw std::runtime_error("cannot write " + path.toStdString());
}

void still(snapshot::Stage& stage, Scene scene, const Args& args) {
    need(args, 2);
    enter(stage, scene);
    stage.advanceTo(number(args[0]));
    save(stage.grab(), QString::fromStdString(args[1]));
}

void frames(snapshot::Stage& stage, Scene scene, const Args& args) {
    need(args, 4);
    const std::int64_t from = number(args[0]), to = number(args[1]), step = number(args[2]);
    if (step == 0) throw std::invalid_argument("step must be positive");
    const QDir dir(QString::fromStdString(args[3]));
    if (!dir.mkpath(".")) throw std::runtime_error("cannot make " + args[3]);
    enter(stage, scene);
    int index = 0;
    for (std::int64_t t = from; t <= to; t += step) {
        stage.advanceTo(t);
        save(stage.grab(), dir.filePath(QString("frame-%1.png").arg(index++, 5, 10, QChar('0'))));
    }
}

void titleSize(snapshot::Stage& stage, const Args& args) {
    if (args.empty()) throw std::invalid_argument("no time given");
    enter(stage, Scene::Setup);
    for (const std::string& arg : args) {
        stage.advanceTo(number(arg));
        stage.grab();
        const toolkit::Control& title = stage.program().form1.get()->Titlbl1;
        std::printf("%lld ms: %g pt, %g x %g twips, %s\n", static_cast<long long>(stage.now()), title.font().size,
                    title.width(), title.height(), title.visible() ? "shown" : "hidden");
    }
}

void run(snapshot::Stage& stage, const std::string& command, const Args& args) {
    if (command == "setup") return still(stage, Scene::Setup, args);
    if (command == "setup-select") return still(stage, Scene::SetupSelect, args);
    if (command == "lock") return still(stage, Scene::Lock, args);
    if (command == "setup-frames") return frames(stage, Scene::Setup, args);
    if (command == "lock-frames") return frames(stage, Scene::Lock, args);
    if (command == "title-size") return titleSize(stage, args);
    throw std::invalid_argument("unknown command " + command);
}

int usage() {
    std::fputs("usage: mirufea-snapshot [--screen WxH] setup|setup-select|lock <ms> <out.png>\n"
               "       mirufea-snapshot [--screen WxH] setup-frames|lock-frames <from> <to> <step> <dir>\n"
               "       mirufea-snapshot [--screen WxH] title-size <ms>...\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Args args(argv + 1, argv + argc);
    int width = 640, height = 480;
    if (args.size() >= 2 && args[0] == "--screen") {
        if (std::sscanf(args[1].c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return usage();
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return usage();
    const std::string command = args[0];
    args.erase(args.begin());

    snapshot::OffscreenPlatform platform(width, height);
    int qtArgc = 1;
    snapshot::Stage stage(qtArgc, argv);
    try {
        run(stage, command, args);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "mirufea-snapshot: %s\n", e.what());
        return usage();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mirufea-snapshot: %s\n", e.what());
        return 1;
    }
    return 0;
}
