// What the drift costs the screen, counted rather than timed, on the real
// Qt peer (off screen) with the test clock pacing frames at 60 Hz: the lock
// window is drawn at most once per frame, each drawing covers no more than
// the two pictures' old and new places, and every frame shows each picture
// whole, at one place, with nothing left behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include "app/mirufea.h"
#include "toolkit/clock.h"
#include "toolkit/qt/window.h"
#include "toolkit/qt/screen.h"
#include "toolkit/input.h"

namespace {

using toolkit::qt::PaintCounts;

struct Locked {
    Locked() {
        clock.setRefresh(60);
        program.start();
        toolkit::Input::click(program.form1().Selcmd1);
        toolkit::Input::click(program.form1().Okcmd1);
        clock.advance(0); // the frame of "OK": showing the window presented it already
        settle();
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

    toolkit::TestClock clock;
    toolkit::qt::QtScreen screen;
    toolkit::qt::QtPeerFactory peers;
    Mirufea program{{clock, screen, &peers}};
};

TEST(Paint, TheDriftIsDrawnOncePerFrameAndOnlyAtThePicturesPlaces) {
    Locked l;
    const PaintCounts before = l.peers.paintCounts();
    const std::uint64_t frames = l.clock.frames();
    for (int i = 0; i < 400; ++i) { // two seconds of drift in 5 ms steps
        l.clock.advance(5);
        Locked::settle();
    }
    const long paints = l.peers.paintCounts().paints - before.paints;
    const long long pixels = l.peers.paintCounts().pixels - before.pixels;
    const auto framesGone = static_cast<long>(l.clock.frames() - frames);

    EXPECT_GE(framesGone, 119);
    EXPECT_LE(framesGone, 121);
    // Every frame moved the airliner, so every frame drew; none drew twice.
    EXPECT_EQ(paints, framesGone);
    // Each drawing: two 32 x 32 pictures, each at its old and new place;
    // a single drawing of the whole window would break the bound.
    const long long perPaint = 2 * 2 * 32 * 32;
    EXPECT_LE(pixels, paints * perPaint);
    const QSize window = l.lockWidget().size();
    EXPECT_LT(perPaint, static_cast<long long>(window.width()) * window.height() / 50);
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
    const auto place = [&](const toolkit::Control& c) {
        const toolkit::Area a = lock.presentation().shown(c).value();
        const toolkit::Resolution screen = toolkit::qt::resolution();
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
