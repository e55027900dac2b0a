// What the drift costs the screen, counted rather than timed: on the real
// Qt peer (off screen), the lock window repaints at most once per screen
// refresh, and each repaint covers no more than the two pictures' old and
// new places -- never the whole window after its first paint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <cmath>

#include "app/mirufea.h"
#include "toolkit/clock.h"
#include "toolkit/qt/window.h"
#include "toolkit/qt/run.h"
#include "toolkit/qt/screen.h"

namespace {

using toolkit::qt::PaintCounts;

// Lets Qt deliver what is due, for about `ms` of real time.
void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(500);
    }
}

TEST(Paint, TheDriftRepaintsOnlyThePicturesPlacesAtMostOncePerRefresh) {
    toolkit::TestClock clock;
    toolkit::qt::QtScreen screen;
    toolkit::qt::QtPeerFactory peers;
    Mirufea program({clock, screen, &peers});
    program.start();
    program.form1().Selcmd1.click();
    program.form1().Okcmd1.click();
    settle(300); // the lock window's first, whole paint

    const PaintCounts before = peers.paintCounts();
    const double refreshMs = 1000.0 / QGuiApplication::primaryScreen()->refreshRate();
    QElapsedTimer elapsed;
    elapsed.start();
    const int ticks = 400; // horizontal ticks: two seconds of drift
    for (int i = 0; i < ticks; ++i) {
        clock.advance(5);
        settle(2);
    }
    settle(static_cast<int>(2 * refreshMs));
    const long paints = peers.paintCounts().paints - before.paints;
    const long long pixels = peers.paintCounts().pixels - before.pixels;

    // The drift did move and was painted, but at most once per refresh
    // (the bound grows with a slow machine, so it cannot fail for being
    // slow), not once per tick.
    EXPECT_GT(paints, 0);
    EXPECT_LE(paints, std::ceil(static_cast<double>(elapsed.elapsed()) / refreshMs) + 1);
    // Each repaint: two 32 x 32 pictures, each at its old and new place;
    // a single repaint of the whole window would break the bound.
    const long long perPaint = 2 * 2 * 32 * 32;
    EXPECT_LE(pixels, paints * perPaint);
    const QSize window = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_LT(perPaint, static_cast<long long>(window.width()) * window.height() / 50);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    toolkit::qt::setUpApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
