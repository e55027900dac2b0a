// The toolkit's input rules, as every peer relies on them: where a key
// press goes, whose a mouse press is, what makes a click on an image,
// which windows the user may close, and how a maximized window keeps the
// screen covered.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/table_window.h"
#include "toolkit/contract/peer.h"
#include "toolkit/model/program.h"
#include "support/quiet_peer.h"
#include "toolkit/contract/input.h"
#include "toolkit/testing/test_clock.h"
#include "toolkit/testing/test_screen.h"
#include "toolkit/testing/model_probe.h"

using namespace toolkit;

namespace {

const ControlRow layout[] = {
    {.name = "Go", .kind = ControlKind::CommandButton, .left = 0, .top = 0, .width = 900, .height = 300, .tabIndex = 2},
    {.name = "Box", .kind = ControlKind::Frame, .left = 0, .top = 3000, .width = 2000, .height = 2000, .tabIndex = 0},
    {.name = "Pick", .kind = ControlKind::OptionButton, .index = 0, .container = "Box", .tabIndex = 4},
    {.name = "Pick", .kind = ControlKind::OptionButton, .index = 1, .container = "Box", .tabIndex = 3},
    {.name = "Note", .kind = ControlKind::Label, .left = 3000, .top = 0, .width = 1000, .height = 300, .tabIndex = 1},
    {.name = "Low", .kind = ControlKind::Image, .left = 5000, .top = 5000, .width = 480, .height = 480},
    {.name = "High", .kind = ControlKind::Image, .left = 5240, .top = 5240, .width = 480, .height = 480},
    {.name = "Ghost", .kind = ControlKind::Image, .left = 7000, .top = 0, .width = 480, .height = 480, .visible = false},
};

// What the window's peer is told, as text.
struct SpyPeer final : QuietPeer {
    explicit SpyPeer(Window& w, std::vector<std::string>& log) : window(w), log(log) {}
    ~SpyPeer() override { log.push_back("peer gone"); }
    void placementChanged() override {
        const Area a = window.clientArea();
        log.push_back("placed " + std::to_string(int(a.left)) + "," + std::to_string(int(a.top)) + " " +
                      std::to_string(int(a.width)) + "x" + std::to_string(int(a.height)));
    }
    void show(Control* focus) override { log.push_back("show " + (focus ? focus->name() : std::string("-"))); }
    void hide() override { log.push_back("hide"); }
    void focusChanged(Control* focus) override { log.push_back("focus " + describe(focus)); }
    void present(std::span<const Area>) override {}
    Resolution monitorResolution() const override { return Resolution(96); }
    Lettering* lettering() override { return nullptr; }
    static std::string describe(const Control* c) {
        if (!c) return "-";
        return c->index() >= 0 ? c->name() + "(" + std::to_string(c->index()) + ")" : c->name();
    }
    Window& window;
    std::vector<std::string>& log;
};

struct Factory final : PeerFactory {
    explicit Factory(std::vector<std::string>& log) : log(log) {}
    std::unique_ptr<WindowPeer> createPeer(Window& w) override {
        auto peer = std::make_unique<SpyPeer>(w, log);
        last = peer.get();
        return peer;
    }
    std::vector<std::string>& log;
    SpyPeer* last = nullptr;
};

// A window that records its own events.
struct Probe : TableWindow {
    Probe(Program& p, WindowSettings s, std::vector<std::string>& log) : TableWindow(p, s, layout), log(log) {
        for (const char* image : {"Low", "High", "Ghost"})
            control(image).onClick = [this, image] { this->log.push_back(std::string("click ") + image); };
        control("Go").onClick = [this] { this->log.push_back("click Go"); };
    }
    void KeyDown(std::int16_t key, std::int16_t shift) override {
        log.push_back("KeyDown " + std::to_string(key) + " " + std::to_string(shift));
    }
    void MouseDown(std::int16_t button, std::int16_t, float x, float y) override {
        log.push_back("MouseDown " + std::to_string(button) + " at " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    std::vector<std::string>& log;
};

struct InputRules : ::testing::Test {
    // A window on its own, outside the program.
    Probe& open(WindowSettings s = {}) {
        probe = std::make_unique<Probe>(program, s, log);
        return *probe;
    }
    // Creates the window through the program, as the windows of the
    // program are, so that it has a peer and goes with the program.
    Probe& create(WindowSettings s = {}) {
        ref = std::make_unique<FormRef<Probe>>(program, [this, s] { return std::make_unique<Probe>(program, s, log); });
        return (*ref)();
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }

    TestClock clock;
    TestScreen screen{9600, 7200};
    std::vector<std::string> log;
    Factory peers{log};
    Program program{{clock, screen, &peers}};
    std::unique_ptr<Probe> probe;
    std::unique_ptr<FormRef<Probe>> ref;
};

using Log = std::vector<std::string>;

TEST_F(InputRules, KeyPreviewDecidesWhetherTheWindowSeesKeysWhileAControlHasTheFocus) {
    for (bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "key preview" : "no key preview");
        Probe& w = create({.keyPreview = preview});
        w.show();
        ASSERT_EQ(w.focus(), &w.control("Go"));
        take();
        Input::keyPressed(w, 'Q', ShiftKey);
        EXPECT_EQ(take(), preview ? Log{"KeyDown 81 1"} : Log{});
        w.unload();
        take();
    }
    // Without key preview the window sees the keys when no control can
    // take the focus.
    static const ControlRow bare[] = {{.name = "Note", .kind = ControlKind::Label, .tabIndex = 0}};
    struct Bare : TableWindow {
        Bare(Program& p, std::vector<std::string>& log) : TableWindow(p, {}, bare), log(log) {}
        void KeyDown(std::int16_t key, std::int16_t) override { log.push_back("KeyDown " + std::to_string(key)); }
        std::vector<std::string>& log;
    };
    FormRef<Bare> bareRef(program, [this] { return std::make_unique<Bare>(program, log); });
    bareRef().show();
    take();
    Input::keyPressed(bareRef(), 13, 0);
    EXPECT_EQ(take(), Log{"KeyDown 13"});
}

TEST_F(InputRules, TabFollowsTheTabOrderOfTheLayoutNotTheCreationOrder) {
    Probe& w = create({.keyPreview = true});
    w.show();
    take();
    for (int i = 0; i < 4; ++i) Input::keyPressed(w, Key::Tab, 0);
    Input::keyPressed(w, Key::Tab, ShiftKey);
    // Frames and labels never take the focus; Pick(1) comes before Pick(0);
    // KeyDown does not see the Tabs that move the focus.
    EXPECT_EQ(take(), (Log{"focus Pick(1)", "focus Pick(0)", "focus Go", "focus Pick(1)", "focus Go"}));
    Input::focusTaken(w.control("Pick", 0));
    Input::keyPressed(w, Key::Tab, 0);
    EXPECT_EQ(take(), Log{"focus Go"});
    // With Ctrl or Alt, Tab is an ordinary key on every platform.
    Input::keyPressed(w, Key::Tab, CtrlKey);
    Input::keyPressed(w, Key::Tab, AltKey | ShiftKey);
    EXPECT_EQ(take(), (Log{"KeyDown 9 2", "KeyDown 9 5"}));
    EXPECT_EQ(w.focus(), &w.control("Go"));
}

TEST_F(InputRules, PressesOnLabelsAndImagesAreNeverTheWindowsMouseDown) {
    Probe& w = create();
    struct Case {
        float x, y;
        std::int16_t button;
        Log expected;
    };
    const Case cases[] = {
        {100, 2000, RightButton, {"MouseDown 2 at 100,2000"}},  // the bare surface
        {3500, 100, LeftButton, {}},                           // the label
        {5100, 5100, MiddleButton, {}},                        // an image
        {7100, 100, LeftButton, {"MouseDown 1 at 7100,100"}},  // where a hidden image lies
        {4999, 5000, LeftButton, {"MouseDown 1 at 4999,5000"}}, // just beside an image
    };
    for (const Case& c : cases) {
        Input::mousePressed(w, c.button, 0, c.x, c.y);
        Input::mouseReleased(w, c.button, c.x, c.y);
        EXPECT_EQ(take(), c.expected) << c.x << "," << c.y;
    }
}

TEST_F(InputRules, AnImageClickIsALeftPressOnItAndTheReleaseWhereverItHasMoved) {
    Probe& w = create();
    Control& low = w.control("Low");
    // Where the two overlap, the one made later lies on top.
    EXPECT_EQ(ModelProbe::controlAt(w, 5300, 5300), &w.control("High"));
    EXPECT_EQ(ModelProbe::controlAt(w, 5100, 5100), &low);

    Input::mousePressed(w, LeftButton, 0, 5100, 5100);
    low.setLeft(100); // drifts away before the release
    Input::mouseReleased(w, LeftButton, 5100, 5100);
    EXPECT_EQ(take(), Log{"click Low"});

    // Other buttons make no click, nor does a release without its press.
    Input::mousePressed(w, RightButton, 0, 200, 5100);
    Input::mouseReleased(w, RightButton, 200, 5100);
    Input::mouseReleased(w, LeftButton, 200, 5100);
    EXPECT_EQ(take(), Log{});
    // The release of another button in between is no click; the left
    // release then makes one, and only one.
    Input::mousePressed(w, LeftButton, 0, 200, 5100);
    Input::mouseReleased(w, RightButton, 200, 5100);
    EXPECT_EQ(take(), Log{});
    Input::mouseReleased(w, LeftButton, 200, 5100);
    Input::mouseReleased(w, LeftButton, 200, 5100);
    EXPECT_EQ(take(), Log{"click Low"});
}

TEST_F(InputRules, APressCountsWhereTheScreenShowsTheImage) {
    Probe& w = create();
    Control& low = w.control("Low");
    const Picture drawn{PictureFormat::Icon, {}};
    low.setPicture(&drawn);
    Input::frameCalled(w); // the screen shows it at 5000,5000
    low.setLeft(2000); // moved, but no frame has shown it there yet
    EXPECT_EQ(ModelProbe::controlAt(w, 2100, 5100), nullptr);
    Input::mousePressed(w, LeftButton, 0, 5100, 5100);
    Input::mouseReleased(w, LeftButton, 5100, 5100);
    EXPECT_EQ(take(), Log{"click Low"});
}

TEST_F(InputRules, OnlyWindowsWithAFrameCanBeClosedByTheUser) {
    Probe& framed = create();
    framed.show();
    Input::closeRequested(framed);
    EXPECT_TRUE(program.ended()); // it was the only window on screen

    Program second{{clock, screen, &peers}};
    FormRef<Probe> cover(second, [&] {
        return std::make_unique<Probe>(second, WindowSettings{.border = BorderStyle::None}, log);
    });
    cover().show();
    take();
    Input::closeRequested(cover());
    EXPECT_TRUE(cover.exists());
    EXPECT_FALSE(second.ended());
    EXPECT_EQ(take(), Log{});
}

TEST_F(InputRules, AMaximizedWindowCoversTheScreenComesBackWhenMinimizedAndFollowsTheScreen) {
    Probe& w = create({.left = 1665, .top = 1530, .width = 7470, .height = 5295, .state = WindowState::Maximized});
    EXPECT_EQ(w.clientArea(), (Area{0, 0, 9600, 7200}));
    Input::minimized(w); // not shown yet: nothing to bring back
    w.show();
    take();
    Input::minimized(w);
    EXPECT_EQ(take(), Log{"show Go"});

    screen.resize(28800, 10800, -14400, 0); // a second monitor on the left
    Input::screenChanged(w);
    EXPECT_EQ(take(), Log{"placed -14400,0 28800x10800"});

    Probe& normal = open({.left = 1125, .top = 2070, .width = 7020, .height = 3285});
    EXPECT_EQ(normal.clientArea(), (Area{1125, 2070, 7020, 3285}));
}

TEST_F(InputRules, APeerLivesAsLongAsItsWindowObject) {
    Probe& w = create();
    w.control("Go").onClick = [&] {
        w.unload();
        log.push_back("handler goes on");
    };
    take();
    Input::click(w.control("Go"));
    EXPECT_EQ(take(), (Log{"hide", "handler goes on", "peer gone"}));
}

// With an event loop, the loop disposes of an unloaded window after the
// event, never under the peer's own code that delivered it.
TEST_F(InputRules, AnEventLoopDisposesOfUnloadedWindowsAfterTheEvent) {
    int retired = 0;
    Program looped{{clock, screen, &peers, nullptr, [&] { ++retired; }}};
    FormRef<Probe> ref(looped, [&] { return std::make_unique<Probe>(looped, WindowSettings{}, log); });
    Probe& w = ref();
    w.control("Go").onClick = [&] { w.unload(); };
    take();
    Input::click(w.control("Go"));
    EXPECT_EQ(take(), Log{"hide"});
    EXPECT_EQ(retired, 1);
    EXPECT_FALSE(ref.exists());
    Input::disposeRetired(looped); // the loop, after the event
    EXPECT_EQ(take(), Log{"peer gone"});
}

TEST_F(InputRules, AThrowingHandlerEndsTheProgramAndSaysWhy) {
    Probe& w = create();
    w.control("Go").onClick = [] { throw std::runtime_error("out of paper"); };
    // The throw leaves a nested event and ends at the outermost one.
    Input::deliver(program, [&] { Input::click(w.control("Go")); });
    EXPECT_TRUE(program.ended());
    EXPECT_EQ(program.failure(), "out of paper");
    EXPECT_EQ(ModelProbe::windowCount(program), 0u);
    bool delivered = false;
    Input::deliver(program, [&] { delivered = true; });
    EXPECT_FALSE(delivered);
}

} // namespace
