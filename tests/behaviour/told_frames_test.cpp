// A press on an image where the screen tells, surface by surface, when it
// presented each frame: it counts where the frame that surface showed
// when the press was made had the image, and waits until the screen has
// told of every frame the surface may have shown by then.
#include <gtest/gtest.h>

#include <optional>

#include "support/table_window.h"
#include "toolkit/contract/input.h"
#include "toolkit/model/program.h"
#include "toolkit/testing/model_probe.h"
#include "toolkit/testing/test_clock.h"
#include "toolkit/testing/test_screen.h"

using namespace toolkit;

namespace {

const Picture picture{PictureFormat::Icon, {}};

const ControlRow layout[] = {
    {.name = "Planet", .kind = ControlKind::Image, .left = 5000, .top = 0, .width = 480, .height = 480,
     .picture = &picture},
};

struct Lock : TableWindow {
    explicit Lock(Program& p) : TableWindow(p, {}, layout) {}
};

constexpr SurfaceId surface = 1, other = 2;
constexpr Nanoseconds ms = NanosecondsPerMs;

// A lock whose planet counts its clicks.
struct Counted {
    explicit Counted(Program& p) : lock(p), planet(lock.control("Planet")) {
        planet.onClick = [this] { ++clicks; };
    }
    // Its first frame sent and presented 5 ms after it was collected (at
    // `first`), then the planet moved to `left` and a second frame sent
    // 16 ms later: that frame.
    FrameId shownThenMovedTo(float left, Nanoseconds first, TestClock& clock) {
        Input::frameCalled(lock);
        Input::framePresented(lock, surface, Input::frameAwaited(lock, surface), first + 5 * ms);
        clock.advance(16);
        planet.setLeft(left);
        Input::frameCalled(lock);
        return Input::frameAwaited(lock, surface);
    }
    // A press and its release where the planet's left would be `left`.
    void press(float left, const PressTime& made) {
        Input::mousePressed(lock, LeftButton, 0, left + 240, 240, made);
        Input::mouseReleased(lock, LeftButton, left + 240, 240);
    }
    Lock lock;
    Control& planet;
    int clicks = 0;
};

struct ToldFramesTest : ::testing::Test {
    TestClock clock;
    TestScreen screen{9600, 7200};
    Program program{{clock, screen, nullptr}};
};

// Five frames collected 16 ms apart, the image 600 twips further left at
// each (5000, 4400, 3800, 3200, 2600), each sent to the surface and
// presented about 10 ms after it was collected, but for the third, which the
// fourth replaced before the screen showed it, and the fifth, presented
// on the other surface only. A press is made at some moment and judged
// once all of them are told.
TEST_F(ToldFramesTest, APressCountsOnTheFrameTheSurfaceShowedWhenItWasMade) {
    struct Row {
        std::int64_t madeMs; // from the first frame's collection
        float pressAt;       // the image's left in one frame
        std::optional<SurfaceId> on = surface;
        bool counts = false;
    };
    // Presented at 10, 25.5, -, 58 ms on the surface, 74 on the other.
    const Row rows[] = {
        {20, 5000, surface, true},  {20, 4400, surface, false}, // between two presented frames: the earlier
        {26, 4400, surface, true},  {26, 5000, surface, false}, // presented before the stamp's millisecond
        {25, 4400, surface, true},  {25, 5000, surface, true},  // presented within the stamp's millisecond: either
        {45, 4400, surface, true},  {45, 3800, surface, false}, // the discarded frame never showed
        {60, 3200, surface, true},  {60, 4400, surface, false},
        {80, 3200, surface, true},  {80, 2600, surface, false}, // the fifth showed elsewhere only
        {80, 2600, other, true},    {80, 3200, other, false},
        {5, 5000, surface, true},   {5, 4400, surface, false},  // before the first presentation: as collected,
        {70, 3200, std::nullopt, true}, {70, 2600, std::nullopt, true}, // as where the screen does not tell:
        {70, 4400, std::nullopt, false},                                // the frames collected by then, up to
    };                                                                  // the lag
    for (const Row& r : rows) {
        Lock lock{program};
        Control& planet = lock.control("Planet");
        Input::showsFramesLate(lock, {.lag = 16 * ms});
        const Nanoseconds first = clock.time();
        FrameId frames[5]{};
        for (int f = 0; f < 5; ++f) {
            if (f > 0) clock.advance(16);
            planet.setLeft(5000 - 600 * static_cast<float>(f));
            Input::frameCalled(lock);
            frames[f] = Input::frameAwaited(lock, f < 4 ? surface : other);
        }
        const auto at = [first](std::int64_t t) { return first + t * ms; };
        Input::framePresented(lock, surface, frames[0], at(10));
        Input::framePresented(lock, surface, frames[1], at(25) + ms / 2);
        Input::frameDiscarded(lock, surface, frames[2]);
        Input::framePresented(lock, surface, frames[3], at(58));
        Input::framePresented(lock, other, frames[4], at(74));
        clock.advance(100);
        const PressTime press{.made = at(r.madeMs), .frameDrawn = std::nullopt, .surface = r.on};
        Control* hit = ModelProbe::controlAt(lock, r.pressAt + 240, 240, press);
        EXPECT_EQ(hit == &planet, r.counts) << "made at " << r.madeMs << " ms, press at " << r.pressAt << ", surface "
                                            << (r.on ? static_cast<int>(*r.on) : 0);
    }
}

// A press made while a frame sent before it is still untold waits: then
// it counts where the frame the surface showed at the press had the image,
// whichever of the two it turns out to be. Its release waits with it.
TEST_F(ToldFramesTest, APressWaitsForTheFramesTheSurfaceMayHaveShownThen) {
    struct Row {
        bool secondPresentedBeforePress;
        float pressAt;
        bool clicks;
    };
    const Row rows[] = {
        {false, 5000, true}, {false, 4400, false}, // the second frame came after the press: the first counts
        {true, 4400, true},  {true, 5000, false},  // it came before: it counts
        {false, 8000, false},                      // beside both
    };
    for (const Row& r : rows) {
        Counted c{program};
        const Nanoseconds first = clock.time();
        const FrameId two = c.shownThenMovedTo(4400, first, clock);
        clock.advance(4);
        c.press(r.pressAt, {.made = first + 20 * ms, .frameDrawn = std::nullopt, .surface = surface});
        EXPECT_EQ(c.clicks, 0) << "judged before the screen told of the second frame";
        clock.advance(8);
        Input::framePresented(c.lock, surface, two, first + (r.secondPresentedBeforePress ? 18 : 26) * ms);
        EXPECT_EQ(c.clicks, r.clicks ? 1 : 0) << "second frame presented " << (r.secondPresentedBeforePress ? "before" : "after")
                                            << " the press, press at " << r.pressAt;
    }
}

// A surface the screen stopped showing tells of no frame: a press waits
// no longer than ToldFrames::patience for it, then counts by the frames
// told.
TEST_F(ToldFramesTest, APressWaitsNoLongerThanThePatienceForAFrameNeverTold) {
    Counted c{program};
    const Nanoseconds first = clock.time();
    c.shownThenMovedTo(5600, first, clock); // never told
    c.press(5000, {.made = first + 20 * ms, .frameDrawn = std::nullopt, .surface = surface});
    clock.advance(ToldFrames::patience / ms - 10);
    Input::frameCalled(c.lock);
    EXPECT_EQ(c.clicks, 0) << "judged before the patience ran out";
    clock.advance(20);
    Input::frameCalled(c.lock);
    EXPECT_EQ(c.clicks, 1);
}

// A program that stalled after sending a frame (held still, or starved
// on a busy machine) heard nothing of it meanwhile; a compositor may even
// tell of a frame only with the next one it draws. A press that reaches
// it then, long after that frame was sent, waits for the word on it as a
// press made at once does: the patience counts from when the press came.
TEST_F(ToldFramesTest, APressAfterTheProgramStalledWaitsForTheFrameSentBeforeTheStall) {
    struct Row {
        float pressAt;
        bool clicks;
    };
    const Row rows[] = {
        {5600, true},  // where the frame sent before the stall has it: the screen showed that one
        {5000, false}, // where the frame before showed it
    };
    for (const Row& r : rows) {
        Counted c{program};
        const Nanoseconds first = clock.time();
        const FrameId two = c.shownThenMovedTo(5600, first, clock);
        clock.advance(4 * ToldFrames::patience / ms); // the stall
        c.press(r.pressAt, {.made = clock.time() - 20 * ms, .frameDrawn = std::nullopt, .surface = surface});
        EXPECT_EQ(c.clicks, 0) << "judged before the screen told of the frame sent before the stall, press at " << r.pressAt;
        clock.advance(2);
        Input::framePresented(c.lock, surface, two, first + 33 * ms);
        EXPECT_EQ(c.clicks, r.clicks ? 1 : 0) << "press at " << r.pressAt;
    }
}

// A surface that never told of a frame presented (its compositor only
// discards them) keeps no press waiting: it is judged at once, by the
// frames collected, as where the screen does not tell.
TEST_F(ToldFramesTest, ASurfaceThatNeverPresentedKeepsNoPressWaiting) {
    Lock lock{program};
    Control& planet = lock.control("Planet");
    int clicks = 0;
    planet.onClick = [&clicks] { ++clicks; };
    const Nanoseconds first = clock.time();
    Input::frameCalled(lock);
    const FrameId one = Input::frameAwaited(lock, surface);
    clock.advance(16);
    planet.setLeft(5600);
    Input::frameCalled(lock);
    Input::frameAwaited(lock, surface); // untold
    Input::frameDiscarded(lock, surface, one); // replaced by the second
    clock.advance(4);
    const PressTime press{.made = first + 20 * ms, .frameDrawn = std::nullopt, .surface = surface};
    Input::mousePressed(lock, LeftButton, 0, 5840, 240, press);
    Input::mouseReleased(lock, LeftButton, 5840, 240);
    EXPECT_EQ(clicks, 1);
}

// On a surface whose compositor only discards frames, a discard read
// before the next frame went out (as the press handler reads the screen's
// word) says nothing of when that frame was on the screen: a later press
// is judged by the frames collected, not by that frame, long gone.
TEST_F(ToldFramesTest, ADiscardOnASurfaceThatNeverPresentedIsNoPresentation) {
    struct Row {
        float pressAt;
        bool counts;
    };
    const Row rows[] = {
        {2600, true},  // where the last frame, on the screen at the press, had the image
        {5000, false}, // where the first frame, whose discard came alone, had it
        {2000, false}, // beside the last
    };
    for (const Row& r : rows) {
        Lock lock{program};
        Control& planet = lock.control("Planet");
        Input::showsFramesLate(lock, {.lag = 16 * ms});
        Input::frameCalled(lock);
        FrameId before = Input::frameAwaited(lock, surface);
        clock.advance(10);
        Input::frameDiscarded(lock, surface, before); // nothing of ours replaced it yet
        for (int f = 1; f < 5; ++f) {
            clock.advance(16);
            planet.setLeft(5000 - 600 * static_cast<float>(f));
            Input::frameCalled(lock);
            const FrameId next = Input::frameAwaited(lock, surface);
            Input::frameDiscarded(lock, surface, before); // replaced by the next
            before = next;
        }
        clock.advance(4);
        const PressTime press{.made = clock.time(), .frameDrawn = std::nullopt, .surface = surface};
        Control* hit = ModelProbe::controlAt(lock, r.pressAt + 240, 240, press);
        EXPECT_EQ(hit == &planet, r.counts) << "press at " << r.pressAt;
    }
}

} // namespace
