// What the drift costs the screen, on the real Qt peer (off screen) with
// the test clock pacing frames at 60 Hz: the lock window is drawn at most
// once per frame, each frame's drawing (the model's operations for it)
// covers no more than the two pictures' old and new places, and every
// frame shows each picture whole, at one place, with nothing left behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QThread>
#include <QScreen>
#include <QWidget>

#include "app/mirufea.h"
#include "toolkit/model/clock.h"
#include "toolkit/peers/qt/screen.h"
#include "toolkit/contract/input.h"
#include "toolkit/peers/qt/window.h"
#include "toolkit/presentation/timing.h"
#include "toolkit/testing/test_clock.h"
#include "toolkit/testing/model_probe.h"

namespace {

using namespace toolkit;

// The Qt peer of each window, with every frame it is asked to draw
// recorded on the way: the frames, and the area the model's operations
// for them cover.
struct FrameLog {
    long frames = 0;
    long long area = 0;     // the frames' regions, in pixels
    long long drawn = 0;    // what their operations cover, in pixels
    long other = 0;         // operations other than the background and pictures
};

class WatchedPeer final : public WindowPeer {
public:
    WatchedPeer(Window& window, std::unique_ptr<WindowPeer> peer, FrameLog& log)
        : window_(window), peer_(std::move(peer)), log_(log) {}
    void cursorChanged() override { peer_->cursorChanged(); }
    void placementChanged() override { peer_->placementChanged(); }
    void controlChanged(Control& c, ControlProp p) override { peer_->controlChanged(c, p); }
    void show(Control* focus) override { peer_->show(focus); }
    void hide() override { peer_->hide(); }
    void focusChanged(Control* focus) override { peer_->focusChanged(focus); }
    Resolution monitorResolution() const override { return peer_->monitorResolution(); }
    void resolutionChanged() override { peer_->resolutionChanged(); }
    bool takesFrame() override { return peer_->takesFrame(); }
    Lettering* lettering() override { return peer_->lettering(); }
    void present(std::span<const Area> region) override {
        std::vector<PixelRect> rects;
        for (const Area& a : region) rects.push_back(window_.resolution().toPixels(a));
        ++log_.frames;
        for (const PixelRect& r : rects) log_.area += static_cast<long long>(r.width) * r.height;
        auto& drawing = dynamic_cast<qt::QtWindowPeer&>(*peer_).drawing();
        for (const DrawOp& op : drawing.surfaceIn(window_.resolution(), rects)) {
            if (auto* fill = std::get_if<FillOp>(&op)) {
                log_.drawn += static_cast<long long>(fill->rect.width) * fill->rect.height;
                log_.other += fill->color != Rgb{0, 0, 0};
            } else if (auto* image = std::get_if<ImageOp>(&op)) {
                log_.drawn += static_cast<long long>(image->clip.width) * image->clip.height;
            } else {
                ++log_.other;
            }
        }
        peer_->present(region);
    }

private:
    Window& window_;
    std::unique_ptr<WindowPeer> peer_;
    FrameLog& log_;
};

// The paintings Qt delivers to a widget: how many, and their area.
struct PaintWatch final : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                pixels += static_cast<long long>(r.width()) * r.height();
        }
        return false;
    }
    long paints = 0;
    long long pixels = 0;
};

struct Watching final : PeerFactory {
    std::unique_ptr<WindowPeer> createPeer(Window& w) override {
        return std::make_unique<WatchedPeer>(w, qt.createPeer(w), log);
    }
    qt::QtPeerFactory qt;
    FrameLog log;
};

struct Locked {
    Locked() {
        clock.setRefresh(60);
        program.start();
        toolkit::Input::click(program.form1().Selcmd1);
        toolkit::Input::click(program.form1().Okcmd1);
        clock.advance(0); // the frame of "OK": showing the window presented it already
        // For a while after each expose the window draws itself whole again
        // (timing::RedrawsAfterConfigure, for compositors), on the program's
        // clock: once Qt has been quiet for 200 ms, every expose is in, and
        // the clock runs that while out before counting.
        awaitQuiet();
        clock.advanceNs(timing::ConfigureRedrawsFor + timing::refreshPeriod(60)); // the last beat rings a frame late at most
        awaitQuiet();
        lockWidget().installEventFilter(&painted);
    }
    void awaitQuiet() {
        PaintWatch quiet;
        lockWidget().installEventFilter(&quiet);
        for (int still = 0, round = 0; still < 10 && round < 300; ++round) {
            const long before = quiet.paints;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(20);
            still = quiet.paints == before ? still + 1 : 0;
        }
        lockWidget().removeEventFilter(&quiet);
    }
    // Lets Qt deliver what is waiting (the first, whole paint among it).
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    QWidget& lockWidget() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) return *w;
        throw std::logic_error("no lock window");
    }
    // What the screen shows of the window now (the offscreen screen keeps
    // the window's drawn surface).
    QImage shot() const {
        QWidget& w = lockWidget();
        return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    TestClock clock;
    qt::QtScreen screen;
    Watching peers;
    Mirufea program{{clock, screen, &peers}};
    PaintWatch painted;
};

TEST(Paint, TheDriftIsDrawnOncePerFrameAndOnlyAtThePicturesPlaces) {
    Locked l;
    const FrameLog before = l.peers.log;
    const std::uint64_t frames = ModelProbe::frames(l.clock);
    for (int i = 0; i < 400; ++i) { // two seconds of drift in 5 ms steps
        l.clock.advance(5);
        Locked::settle();
    }
    const FrameLog& after = l.peers.log;
    const long drawings = after.frames - before.frames;
    const auto framesGone = static_cast<long>(ModelProbe::frames(l.clock) - frames);

    EXPECT_GE(framesGone, 119);
    EXPECT_LE(framesGone, 121);
    // Every frame moved the airliner, so every frame drew; none drew twice,
    // in the model or on the screen.
    EXPECT_EQ(drawings, framesGone);
    EXPECT_EQ(l.painted.paints, framesGone);
    // Each frame: two 32 x 32 pictures, each at its old and new place; a
    // drawing of the whole window would break the bound.
    const long long perFrame = 2 * 2 * 32 * 32;
    EXPECT_LE(after.area - before.area, drawings * perFrame);
    EXPECT_LE(l.painted.pixels, drawings * perFrame);
    const QSize window = l.lockWidget().size();
    EXPECT_LT(perFrame, static_cast<long long>(window.width()) * window.height() / 50);
    // What a frame draws: the black under the pictures, then the pictures,
    // each once, within its region.
    EXPECT_EQ(after.other, before.other);
    EXPECT_GT(after.drawn - before.drawn, after.area - before.area);
    EXPECT_LE(after.drawn - before.drawn, 2 * (after.area - before.area));
}

// Pixels that are not the window's black.
long lit(const QImage& image, QRect within) {
    long n = 0;
    within &= image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) n += (image.pixel(x, y) & 0xffffff) != 0;
    return n;
}

TEST(Paint, EveryFrameShowsEachPictureWholeAndNothingBehind) {
    Locked l;
    Form2& lock = *l.program.form2.get();
    const auto place = [&](const Control& c) {
        const Area a = ModelProbe::presentation(lock).shown(c).value();
        const Resolution& screen = lock.resolution();
        return QRect(screen.toPixels(a.left), screen.toPixels(a.top), 32, 32);
    };
    // What each picture lights when drawn whole, from the first frame where
    // the two lie apart and inside the window.
    long airliner = 0, planet = 0;
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        l.clock.advance(7); // steps that do not match the frames
        Locked::settle();
        const QRect a = place(lock.Img1), p = place(lock.Img2);
        const QRect window = l.lockWidget().rect();
        if (a.intersects(p) || !window.contains(a) || !window.contains(p)) continue;
        const QImage shot = l.shot();
        if (checked++ == 0) {
            airliner = lit(shot, a);
            planet = lit(shot, p);
            ASSERT_GT(airliner, 100);
            ASSERT_GT(planet, 100);
        }
        ASSERT_EQ(lit(shot, a), airliner) << "airliner at " << a.x() << "," << a.y() << " after " << l.clock.now() << " ms";
        ASSERT_EQ(lit(shot, p), planet) << "planet at " << p.x() << "," << p.y() << " after " << l.clock.now() << " ms";
        ASSERT_EQ(lit(shot, shot.rect()), airliner + planet) << "left behind, after " << l.clock.now() << " ms";
    }
    EXPECT_GT(checked, 100);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    toolkit::qt::setUpApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
