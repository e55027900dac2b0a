// frames_check FRAMES
//
// The real lock window on this X server (DISPLAY), driven by the test
// clock in steps that do not match the frames: after each step, once the
// server has carried out every request the program made, the window's
// pixels are the model's drawing of it (rendered by the test), every one.
// Runs until the drift has shown at least FRAMES frames, among them the
// two pictures overlapping and a picture partly off the window; the
// frames go to the server straight, not through Qt's painting, and what
// they draw (the server's damage) is no more than each picture's old and
// new place. Status 0
// when every shot agreed; 1 with the first difference on stdout.
#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "app/mirufea.h"
#include "toolkit/contract/input.h"
#include "toolkit/peers/qt/fonts.h"
#include "toolkit/peers/qt/screen.h"
#include "toolkit/peers/qt/window.h"
#include "toolkit/peers/qt/x11/server.h"
#include "toolkit/testing/model_probe.h"
#include "toolkit/testing/test_clock.h"
#include "window/model_render.h"

// Last: Xlib's macros would rename the model's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

namespace {

using namespace toolkit;

QWidget* lockWidget() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed()) return w;
    return nullptr;
}

// What the X server shows of the window now, once it has done every
// request of the program's (on Qt's connection) and of this test's.
QImage shot(Display* d, const QWidget& w) {
    XSync(qt::x11Display(), False);
    XSync(d, False);
    XImage* x = XGetImage(d, static_cast<::Window>(w.winId()), 0, 0, static_cast<unsigned>(w.width()),
                          static_cast<unsigned>(w.height()), AllPlanes, ZPixmap);
    QImage out(w.size(), QImage::Format_RGB32);
    for (int y = 0; y < w.height(); ++y)
        for (int px = 0; px < w.width(); ++px) out.setPixel(px, y, static_cast<QRgb>(XGetPixel(x, px, y)) | 0xff000000u);
    XDestroyImage(x);
    return out;
}

// The paintings Qt delivers to a widget.
struct PaintCount final : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    long paints = 0;
};

// The area the server reports drawn on the window since last asked.
struct DamageWatch {
    DamageWatch(Display* d, ::Window w) : d(d) {
        int error = 0;
        if (XDamageQueryExtension(d, &event, &error)) damage = XDamageCreate(d, w, XDamageReportRawRectangles);
    }
    long long drawn() {
        long long area = 0;
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == event + XDamageNotify) {
                const auto& n = reinterpret_cast<const XDamageNotifyEvent&>(e);
                area += static_cast<long long>(n.area.width) * n.area.height;
            }
        }
        return area;
    }
    Display* d;
    int event = 0;
    ::Damage damage = 0;
};

bool intersect(const ImageOp& a, const ImageOp& b) {
    return QRect(a.x, a.y, a.image->width, a.image->height).intersects(QRect(b.x, b.y, b.image->width, b.image->height));
}

} // namespace

int main(int argc, char** argv) {
    const long wanted = argc > 1 ? std::atol(argv[1]) : 600;
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    qt::setUpApplication();
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::printf("no X server\n");
        return 1;
    }
    TestClock clock;
    clock.setRefresh(60);
    qt::QtScreen screen;
    qt::QtPeerFactory peers;
    Mirufea program({clock, screen, &peers});
    program.start();
    Input::click(program.form1().Selcmd1);
    Input::click(program.form1().Okcmd1);
    // The lock window mapped and drawn once by Qt.
    QWidget* window = nullptr;
    // Within 30 s, as a loaded machine may take seconds to map it.
    for (QDeadlineTimer deadline(30000); !window && !deadline.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        window = lockWidget();
        if (!window) QThread::msleep(5);
    }
    if (!window) {
        std::printf("the lock window was not shown\n");
        return 1;
    }
    Form2& lock = *program.form2.get();
    qt::QtTextMeter meter;
    Lettering lettering(meter);
    Drawing model(lock, lettering);
    const Resolution at = lock.resolution();

    PaintCount painted;
    window->installEventFilter(&painted);
    DamageWatch damage(d, static_cast<::Window>(window->winId()));
    if (!damage.damage) {
        std::printf("the X server has no DAMAGE\n");
        return 1;
    }
    XSync(d, False);
    damage.drawn(); // Qt's first drawing of the window
    long long drawn = 0;
    const std::uint64_t first = ModelProbe::frames(clock);
    long shots = 0, overlapping = 0, partlyOff = 0;
    while (static_cast<long>(ModelProbe::frames(clock) - first) < wanted || !overlapping || !partlyOff) {
        if (shots > 20 * wanted) {
            std::printf("after %ld shots: %ld with the pictures overlapping, %ld with one partly off the window\n", shots,
                        overlapping, partlyOff);
            return 1;
        }
        clock.advance(7);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        const std::vector<DrawOp>& ops = model.surface(at);
        std::vector<const ImageOp*> images;
        for (const DrawOp& op : ops) {
            if (std::holds_alternative<TextOp>(op)) {
                std::printf("text on the lock window\n");
                return 1;
            }
            if (auto* image = std::get_if<ImageOp>(&op)) images.push_back(image);
        }
        if (images.size() == 2 && intersect(*images[0], *images[1])) ++overlapping;
        for (const ImageOp* image : images)
            if (!window->rect().contains(QRect(image->x, image->y, image->image->width, image->image->height))) {
                ++partlyOff;
                break;
            }
        const QImage expected = render(ops, window->size(), false), got = shot(d, *window);
        drawn += damage.drawn();
        ++shots;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x)
                if (got.pixel(x, y) != expected.pixel(x, y)) {
                    std::printf("at %d ms of the clock, shot %ld: pixel %d,%d is #%06x on the screen, #%06x in the model;"
                                " the pictures at",
                                static_cast<int>(clock.now()), shots, x, y, got.pixel(x, y) & 0xffffff,
                                expected.pixel(x, y) & 0xffffff);
                    for (const ImageOp* image : images) std::printf(" %d,%d", image->x, image->y);
                    std::printf("\n");
                    return 1;
                }
    }
    const auto frames = static_cast<long>(ModelProbe::frames(clock) - first);
    if (painted.paints > frames / 10) {
        std::printf("Qt painted the window %ld times in %ld frames: the frames did not go to the server straight\n",
                    painted.paints, frames);
        return 1;
    }
    // Each frame: two 32 x 32 pictures, each at its old and new place.
    const long long bound = frames * 2 * 2 * 32 * 32;
    if (drawn > bound) {
        std::printf("%lld pixels drawn in %ld frames, more than the pictures' old and new places (%lld)\n", drawn, frames,
                    bound);
        return 1;
    }
    std::printf("%lld pixels drawn in %ld frames; ", drawn, frames);
    std::printf("%ld shots, each the model's drawing: %ld with the pictures overlapping, %ld with one partly off\n", shots,
                overlapping, partlyOff);
    XCloseDisplay(d);
    return 0;
}
