// The window's surface: the order its labels and images are drawn in, the
// one a press finds on top, and where a press on an image counts while the
// screen shows it where the last frame presented it.
#include <gtest/gtest.h>

#include <vector>

#include "support/table_window.h"
#include "toolkit/contract/input.h"
#include "toolkit/model/program.h"
#include "toolkit/testing/test_clock.h"
#include "toolkit/testing/test_screen.h"
#include "toolkit/testing/model_probe.h"

using namespace toolkit;

namespace {

const Picture picture{PictureFormat::Icon, {}};

const ControlRow layout[] = {
    {.name = "Note", .kind = ControlKind::Label, .left = 0, .top = 0, .width = 1000, .height = 300},
    {.name = "Low", .kind = ControlKind::Image, .left = 0, .top = 0, .width = 480, .height = 480,
     .picture = &picture},
    {.name = "Box", .kind = ControlKind::Frame, .left = 3000, .top = 3000, .width = 2000, .height = 2000},
    {.name = "Inside", .kind = ControlKind::Label, .container = "Box", .width = 600, .height = 300},
    {.name = "High", .kind = ControlKind::Image, .left = 240, .top = 240, .width = 480, .height = 480,
     .picture = &picture},
    {.name = "Tag", .kind = ControlKind::Label, .left = 600, .top = 600, .width = 300, .height = 300},
};

struct Surface : TableWindow {
    explicit Surface(Program& p) : TableWindow(p, {}, layout) {}
};

struct SurfaceTest : ::testing::Test {
    TestClock clock;
    TestScreen screen{9600, 7200};
    Program program{{clock, screen, nullptr}};
    Surface w{program};
    Control& at(float x, float y) {
        Control* c = ModelProbe::controlAt(w, x, y);
        if (!c) throw std::logic_error("nothing there");
        return *c;
    }
};

TEST_F(SurfaceTest, ImagesInCreationOrderThenLabelsAboveThemAndAPressFindsTheTopmost) {
    const std::vector<Control*> expected{&w.control("Low"), &w.control("High"), &w.control("Note"),
                                         &w.control("Tag")};
    EXPECT_EQ(w.surfaceOrder(), expected); // a frame's label is drawn in its frame
    EXPECT_EQ(at(100, 100).name(), "Note");  // a label made first still lies over the images
    EXPECT_EQ(at(100, 400).name(), "Low");
    EXPECT_EQ(at(300, 400).name(), "High"); // the later image over the earlier
    EXPECT_EQ(at(650, 650).name(), "Tag");
    EXPECT_EQ(ModelProbe::controlAt(w, 3100, 3100), nullptr); // on the frame, not on the surface
    EXPECT_EQ(at(300, 260).name(), "Note");
    w.control("Note").setVisible(false);
    EXPECT_EQ(at(300, 260).name(), "High");
}

TEST_F(SurfaceTest, APressOnAnImageCountsWhereTheLastFramePresentedIt) {
    Control& high = w.control("High");
    // Before any frame: at its place, wherever it moves.
    high.setLeft(5000);
    EXPECT_EQ(at(5100, 400).name(), "High");
    EXPECT_EQ(at(300, 400).name(), "Low");
    Input::frameCalled(w);
    EXPECT_EQ(at(5100, 400).name(), "High");
    // Moved since the last frame: still where the screen shows it.
    high.setLeft(7000);
    EXPECT_EQ(at(5100, 400).name(), "High");
    EXPECT_EQ(ModelProbe::controlAt(w, 7100, 400), nullptr);
    high.setVisible(false);
    EXPECT_EQ(at(5100, 400).name(), "High");
    Input::frameCalled(w);
    EXPECT_EQ(ModelProbe::controlAt(w, 5100, 400), nullptr);
    EXPECT_EQ(ModelProbe::controlAt(w, 7100, 400), nullptr);
    high.setVisible(true);
    Input::frameCalled(w);
    EXPECT_EQ(at(7100, 400).name(), "High");
    // A picture taken away leaves nothing on the screen to press.
    high.setPicture(nullptr);
    Input::frameCalled(w);
    EXPECT_EQ(ModelProbe::controlAt(w, 7100, 400), nullptr);
}

// Six frames 16 ms apart, the image 600 twips further on at each; a press
// made at some moment, judged once all six are out.
TEST_F(SurfaceTest, APressCountsWhereAFrameOnTheScreenWhenItWasMadeShowedTheImage) {
    struct Row {
        std::int64_t lagMs;  // how late the screen shows frames
        std::int64_t madeMs; // when the press was made, from the first frame
        float pressAt;       // the image's left in one frame, or beside them all
        bool counts;
    };
    // Frames at 0, 16, 32, 48, 64, 80 ms showed the image at 5000, 5600,
    // 6200, 6800, 7400, 8000.
    const Row rows[] = {
        {0, 85, 8000, true},  {0, 85, 7400, false}, // after the last frame: only it
        {0, 40, 6200, true},                        // the frame on screen then, though later ones were out when it came
        {0, 40, 6800, false}, {0, 40, 5600, false}, // one frame later or earlier
        {0, 48, 6800, true},  {0, 48, 6200, false}, // made as a frame came out: that frame
        {0, 47, 6800, false},                       // a millisecond before it
        {67, 85, 8000, true}, {67, 85, 7400, true}, {67, 85, 5600, true}, // a lagging screen: four frames back
        {67, 85, 5000, false},                      // replaced more than the lag before
        {67, 40, 5000, true}, {67, 40, 6800, false}, // never frames after the press
        {67, 85, 8600, false}, {0, 85, 8600, false}, // ahead of every frame
    };
    for (const Row& r : rows) {
        Surface fresh{program};
        Control& image = fresh.control("High");
        Input::showsFramesLate(fresh, {.lag = r.lagMs * NanosecondsPerMs});
        const Nanoseconds first = clock.time();
        for (int frame = 0; frame < 6; ++frame) {
            if (frame > 0) clock.advance(16);
            image.setLeft(5000 + 600 * static_cast<float>(frame));
            Input::frameCalled(fresh);
        }
        clock.advance(100); // handled well after all six
        Control* on = ModelProbe::controlAt(fresh, r.pressAt + 240, 400, first + r.madeMs * NanosecondsPerMs);
        EXPECT_EQ(on == &image, r.counts) << "lag " << r.lagMs << " ms, made at " << r.madeMs << " ms, press at "
                                          << r.pressAt;
    }
}

// The same six frames, and a screen that says which frame it had drawn
// when the press was made: that frame counts, and the ones a compositor
// may still have shown instead; the stamp's millisecond and the lag of a
// screen that does not say count no more.
TEST_F(SurfaceTest, APressCountsOnTheFrameTheScreenSaysItHadDrawn) {
    struct Row {
        std::int64_t compositedMs; // how far behind the drawn frame the screen may show
        std::int64_t drawnMs;      // by when the drawn frame, and no later one, was presented
        float pressAt;
        bool counts;
    };
    const Row rows[] = {
        {0, 40, 6200, true},  {0, 40, 5600, false}, {0, 40, 6800, false}, // that frame alone
        {0, 48, 6800, true},  {0, 48, 6200, false},                       // presented at that moment
        {0, 85, 8000, true},  {0, 85, 7400, false},
        {33, 40, 5000, true}, {33, 40, 5600, true}, {33, 40, 6800, false}, // a compositor two frames behind
        {33, 85, 6800, true}, {33, 85, 6200, false},
    };
    for (const Row& r : rows) {
        Surface fresh{program};
        Control& image = fresh.control("High");
        // A lag of a frame where the screen does not say; it says here.
        Input::showsFramesLate(fresh, {.lag = 16 * NanosecondsPerMs, .composited = r.compositedMs * NanosecondsPerMs});
        const Nanoseconds first = clock.time();
        for (int frame = 0; frame < 6; ++frame) {
            if (frame > 0) clock.advance(16);
            image.setLeft(5000 + 600 * static_cast<float>(frame));
            Input::frameCalled(fresh);
        }
        clock.advance(100);
        const PressTime press{.made = first + 85 * NanosecondsPerMs, .frameDrawn = first + r.drawnMs * NanosecondsPerMs};
        Control* on = ModelProbe::controlAt(fresh, r.pressAt + 240, 400, press);
        EXPECT_EQ(on == &image, r.counts) << "composited " << r.compositedMs << " ms, drawn by " << r.drawnMs
                                          << " ms, press at " << r.pressAt;
    }
}

// The same six frames, a press whose stamp leaves open when in some span
// after it the press was made (a clock that steps in 15.6 ms, say): every
// frame presented within that span counts too, none before its start.
TEST_F(SurfaceTest, APressStampedByACoarseClockCountsOnEveryFrameWithinItsStep) {
    struct Row {
        std::int64_t withinMs; // how long after its stamp the press may have been made
        float pressAt;
        bool counts;
    };
    const Row rows[] = {
        {1, 6200, true},   {1, 6800, false},  // a millisecond: the frame at 32 ms alone
        {16, 6800, true},  {16, 7400, false}, // 16 ms: the one at 48 ms too, not the next
        {9, 6800, true},   {8, 6800, false},  // ending as the frame at 48 ms came: not it
        {16, 5600, false}, {16, 8000, false}, // never the frame before the stamp, nor far after
    };
    for (const Row& r : rows) {
        Surface fresh{program};
        Control& image = fresh.control("High");
        const Nanoseconds first = clock.time();
        for (int frame = 0; frame < 6; ++frame) {
            if (frame > 0) clock.advance(16);
            image.setLeft(5000 + 600 * static_cast<float>(frame));
            Input::frameCalled(fresh);
        }
        clock.advance(100);
        const PressTime press{.made = first + 40 * NanosecondsPerMs, .within = r.withinMs * NanosecondsPerMs};
        Control* on = ModelProbe::controlAt(fresh, r.pressAt + 240, 400, press);
        EXPECT_EQ(on == &image, r.counts) << "within " << r.withinMs << " ms, press at " << r.pressAt;
    }
}

// Frames collected at 0, 16 and 32 ms that each reached the screen 3 ms
// later, as the screen told: until then the frame before stayed on it.
TEST_F(SurfaceTest, AFrameCountsFromWhenTheScreenSaysItReachedIt) {
    struct Row {
        std::int64_t madeMs;
        float pressAt; // the image's left in one frame
        bool counts;
    };
    const Row rows[] = {
        {17, 5000, true},  {17, 5600, false}, // the second frame collected, not yet shown
        {19, 5600, true},  {19, 5000, false}, // shown from the moment it reached the screen
        {34, 5600, true},  {34, 6200, false}, {36, 6200, true},
    };
    for (const Row& r : rows) {
        Surface fresh{program};
        Control& image = fresh.control("High");
        const Nanoseconds first = clock.time();
        for (int frame = 0; frame < 3; ++frame) {
            if (frame > 0) clock.advance(13);
            image.setLeft(5000 + 600 * static_cast<float>(frame));
            Input::frameCalled(fresh);
            clock.advance(3);
            Input::frameShown(fresh, clock.time());
        }
        clock.advance(100);
        Control* on = ModelProbe::controlAt(fresh, r.pressAt + 240, 400, first + r.madeMs * NanosecondsPerMs);
        EXPECT_EQ(on == &image, r.counts) << "made at " << r.madeMs << " ms, press at " << r.pressAt;
    }
}

// Frames collected and sent at 0, 16 and 32 ms on a screen that lately
// took up to 10 ms to show one: where it said by when each frame was
// surely there (1 ms after it was sent), the frame before showed no
// longer than that, whatever the lag; where it did not, up to the lag.
TEST_F(SurfaceTest, AFrameTheScreenSaysItSurelyHadReplacedCountsNoLonger) {
    struct Row {
        bool said;
        std::int64_t madeMs;
        float pressAt;
        bool counts;
    };
    const Row rows[] = {
        {true, 20, 5000, false}, {true, 20, 5600, true}, // 4 ms after the second frame: it alone
        {false, 20, 5000, true}, {false, 20, 5600, true}, // the first may still have shown
        {true, 16, 5000, true},  {false, 27, 5000, false}, // within the millisecond; past the lag
    };
    for (const Row& r : rows) {
        Surface fresh{program};
        Control& image = fresh.control("High");
        Input::showsFramesLate(fresh, {.lag = 10 * NanosecondsPerMs});
        const Nanoseconds first = clock.time();
        for (int frame = 0; frame < 3; ++frame) {
            if (frame > 0) clock.advance(16);
            image.setLeft(5000 + 600 * static_cast<float>(frame));
            Input::frameCalled(fresh);
            const Nanoseconds sent = clock.time();
            if (r.said) Input::frameShown(fresh, sent, sent + NanosecondsPerMs);
        }
        clock.advance(100);
        Control* on = ModelProbe::controlAt(fresh, r.pressAt + 240, 400, first + r.madeMs * NanosecondsPerMs);
        EXPECT_EQ(on == &image, r.counts) << (r.said ? "said" : "not said") << ", made at " << r.madeMs
                                          << " ms, press at " << r.pressAt;
    }
}

// Two frames: at 0 ms "High" lies over "Low" at the press's point, at
// 16 ms it has gone on and "Low" alone is there. A press judged by both
// (made after the second, on a screen that may show it late) may have
// been aimed at either: it goes to the one that answers clicks. By one
// frame alone, the one that frame showed on top.
TEST_F(SurfaceTest, FramesOnTheScreenAreJudgedWholeAndADoubtfulPressGoesToTheImageThatAnswersClicks) {
    struct Row {
        std::int64_t lagMs, madeMs;
        bool lowAnswers;
        const char* takes;
    };
    const Row rows[] = {
        {16, 20, true, "Low"},  // either frame: the one that answers
        {16, 20, false, "High"}, // neither answers: the one on top in a frame
        {0, 5, true, "High"},   // the first frame alone: "Low" lay under "High"
        {0, 20, false, "Low"},  // the second alone
    };
    for (const Row& r : rows) {
        Surface fresh{program};
        Control &low = fresh.control("Low"), &high = fresh.control("High");
        if (r.lowAnswers) low.onClick = [] {};
        high.onClick = nullptr;
        Input::showsFramesLate(fresh, {.lag = r.lagMs * NanosecondsPerMs});
        low.setLeft(5000);
        high.setLeft(5000);
        const Nanoseconds first = clock.time();
        Input::frameCalled(fresh);
        clock.advance(16);
        high.setLeft(6000);
        Input::frameCalled(fresh);
        clock.advance(100);
        Control* on = ModelProbe::controlAt(fresh, 5300, 400, first + r.madeMs * NanosecondsPerMs);
        EXPECT_EQ(on ? on->name() : "nothing", r.takes) << "lag " << r.lagMs << " ms, made at " << r.madeMs << " ms";
    }
}

// A press made on the image, which has moved on twice by the time the
// program handles it, clicks it; made where it had not yet come, not.
TEST_F(SurfaceTest, APressHandledLateIsJudgedByWhenItWasMade) {
    Control& high = w.control("High");
    int clicks = 0;
    high.onClick = [&clicks] { ++clicks; };
    high.setLeft(5000);
    Input::frameCalled(w);
    const Nanoseconds made = clock.time() + 5 * NanosecondsPerMs;
    for (float left : {5600.f, 6200.f}) {
        clock.advance(16);
        high.setLeft(left);
        Input::frameCalled(w);
    }
    Input::mousePressed(w, LeftButton, 0, 5240, 400, made);
    Input::mouseReleased(w, LeftButton, 5240, 400);
    EXPECT_EQ(clicks, 1);
    Input::mousePressed(w, LeftButton, 0, 6440, 400, made);
    Input::mouseReleased(w, LeftButton, 6440, 400);
    EXPECT_EQ(clicks, 1);
}

// Stamps in milliseconds of the same clock, wrapping at 32 bits.
TEST(PressTime, AStampIsPlacedOnTheModelsClockAndAForeignOneCountsAsNow) {
    constexpr Nanoseconds ms = NanosecondsPerMs;
    constexpr Nanoseconds wrap = Nanoseconds{1} << 32;
    struct Row {
        Nanoseconds now;
        std::uint32_t stamp;
        Nanoseconds made;
    };
    const Row rows[] = {
        {5'000 * ms + 700'000, 4'970, 4'970 * ms},                 // 30 ms ago, at the start of its millisecond
        {5'000 * ms, 5'000, 5'000 * ms},                           // now
        {(wrap + 10) * ms, static_cast<std::uint32_t>(wrap - 5), (wrap - 5) * ms}, // across the wrap
        {5'000 * ms, 5'004, 5'000 * ms},                           // from the future: another clock
        {200'000 * ms, 60'000, 200'000 * ms},                      // over a minute old: another clock
    };
    for (const Row& r : rows) EXPECT_EQ(madeAt(r.stamp, r.now), r.made) << r.now << " " << r.stamp;
}

} // namespace

// The mouse shows the window's icon only while the pointer is custom.
TEST_F(SurfaceTest, TheCursorIsTheMouseIconOnlyWhileThePointerIsCustom) {
    const Picture icon{PictureFormat::Icon, {}};
    EXPECT_EQ(w.cursorPicture(), nullptr);
    w.setMouseIcon(&icon);
    EXPECT_EQ(w.cursorPicture(), nullptr); // an icon alone changes nothing
    w.setMousePointer(MousePointer::Custom);
    EXPECT_EQ(w.cursorPicture(), &icon);
    w.setMouseIcon(nullptr);
    EXPECT_EQ(w.cursorPicture(), nullptr); // custom without an icon: the arrow
}
