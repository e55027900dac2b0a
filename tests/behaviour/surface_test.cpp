// The window's surface: the order its labels and images are drawn in, the
// one a press finds on top, and where a press on an image counts while the
// screen shows it where the last frame presented it.
#include <gtest/gtest.h>

#include <vector>

#include "support/table_window.h"
#include "toolkit/program.h"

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
        Control* c = w.controlAt(x, y);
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
    EXPECT_EQ(w.controlAt(3100, 3100), nullptr); // on the frame, not on the surface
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
    w.present();
    EXPECT_EQ(at(5100, 400).name(), "High");
    // Moved since the last frame: still where the screen shows it.
    high.setLeft(7000);
    EXPECT_EQ(at(5100, 400).name(), "High");
    EXPECT_EQ(w.controlAt(7100, 400), nullptr);
    high.setVisible(false);
    EXPECT_EQ(at(5100, 400).name(), "High");
    w.present();
    EXPECT_EQ(w.controlAt(5100, 400), nullptr);
    EXPECT_EQ(w.controlAt(7100, 400), nullptr);
    high.setVisible(true);
    w.present();
    EXPECT_EQ(at(7100, 400).name(), "High");
    // A picture taken away leaves nothing on the screen to press.
    high.setPicture(nullptr);
    w.present();
    EXPECT_EQ(w.controlAt(7100, 400), nullptr);
}

TEST_F(SurfaceTest, OnAScreenThatShowsFramesLateAPressCountsWhereAnyOfThoseFramesShowedTheImage) {
    Control& high = w.control("High");
    const float lefts[] = {5000, 5600, 6200, 6800, 7400, 8000}; // one place a frame, 600 twips apart
    struct Row {
        int late;
        float pressAt;       // the image's left a number of frames back, or beside them all
        bool counts;
    };
    const Row rows[] = {
        {0, 8000, true},  {0, 7400, false}, // on time: only the last frame
        {2, 7400, true},  {2, 6800, true},  {2, 6200, false},
        {4, 5600, true},  {4, 5000, false}, // five frames back: gone from the screen
        {4, 8600, false},                   // ahead of the last frame
        {9, 5000, false},                   // a screen is taken to lag at most four frames
    };
    for (const Row& r : rows) {
        w.showsFramesLate(r.late);
        for (float left : lefts) {
            high.setLeft(left);
            w.present();
        }
        Control* on = w.controlAt(r.pressAt + 240, 400);
        EXPECT_EQ(on == &high, r.counts) << "late " << r.late << ", press at " << r.pressAt;
    }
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
