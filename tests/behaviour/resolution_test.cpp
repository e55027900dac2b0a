// One resolution per window: the one of the monitor it is on. A window
// opened on a monitor, or moved to one, of another resolution is laid out
// again there (every place in pixels, fonts, icon and cursor) and drawn
// whole, and screen readers are told the places it is drawn at; a maximized
// window at a resolution other than the screen's still covers the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"
#include "support/quiet_peer.h"
#include "toolkit/accessible/accessible.h"
#include "toolkit/drawing/drawing.h"
#include "toolkit/drawing/lettering.h"

using namespace toolkit;

namespace {

// A control's box in the client area at the resolution, as a peer puts it
// (its containers' corners added).
PixelRect inClient(const Control& c, const Resolution& at) {
    PixelRect r = at.toPixels(c.area());
    for (const Control* outer = c.container(); outer; outer = outer->container()) {
        const PixelRect o = at.toPixels(outer->area());
        r.left += o.left;
        r.top += o.top;
    }
    return r;
}

// What a peer is told to do, and where it puts the window and each of its
// controls each time it lays the window out, at the window's resolution.
struct Layout {
    double dpi = 0;
    PixelRect client;
    std::vector<PixelRect> controls; // in the window's control order
};

struct LayingOutPeer final : QuietPeer {
    LayingOutPeer(Window& w, double monitorDpi, std::vector<std::string>& log, std::vector<Layout>& layouts)
        : window(w), dpi(monitorDpi), log(log), layouts(layouts) {}
    Resolution monitorResolution() const override { return Resolution(dpi); }
    void resolutionChanged() override {
        const Resolution& at = window.resolution();
        Layout l{at.dpi(), at.toPixels(window.clientArea()), {}};
        for (auto& c : window.controls()) l.controls.push_back(inClient(*c, at));
        layouts.push_back(l);
        log.push_back("laid out at " + std::to_string(int(at.dpi())));
    }
    void show(Control*) override { log.push_back("show"); }
    Window& window;
    double dpi;
    std::vector<std::string>& log;
    std::vector<Layout>& layouts;
};

struct Monitors final : PeerFactory {
    std::unique_ptr<WindowPeer> createPeer(Window& w) override {
        return std::make_unique<LayingOutPeer>(w, dpi, log, layouts);
    }
    double dpi = 96; // of the monitor each new window opens on
    std::vector<std::string> log;
    std::vector<Layout> layouts;
};

int nearest(double twips, double twipsPerPixel) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }

TEST(Resolution, AWindowMovedFrom96To144DpiIsLaidOutAgainAtTenTwipsAPixelAndScreenReadersFollow) {
    Monitors monitors;
    Harness h(9600, 7200, &monitors);
    h.start();
    Form1& setup = h.setup();
    ASSERT_EQ(setup.resolution().dpi(), 96);
    EXPECT_TRUE(monitors.layouts.empty()) << "made at 96 dpi, it needs no second layout";

    Input::resolutionChanged(setup, Resolution(144));
    ASSERT_EQ(monitors.layouts.size(), 1u);
    const Layout& l = monitors.layouts.back();
    EXPECT_EQ(l.dpi, 144);
    // The window keeps its place in twips: 1125, 2070, 7020 x 3285.
    EXPECT_EQ(l.client, (PixelRect{113, 207, 702, 329}));
    const AccessibleWindow told = describe(setup);
    for (std::size_t i = 0; i < setup.controls().size(); ++i) {
        const Control& c = *setup.controls()[i];
        SCOPED_TRACE(c.name() + (c.index() >= 0 ? "(" + std::to_string(c.index()) + ")" : ""));
        Area inWindow = c.area();
        for (const Control* outer = c.container(); outer; outer = outer->container()) {
            inWindow.left += outer->area().left;
            inWindow.top += outer->area().top;
        }
        // Each length to the nearest of its pixels at 10 twips each (at
        // 96 dpi it was 15).
        const PixelRect at144 = l.controls[i];
        EXPECT_EQ(at144.width, nearest(c.area().width, 10));
        EXPECT_EQ(at144.height, nearest(c.area().height, 10));
        if (!c.container()) {
            EXPECT_EQ(at144.left, nearest(inWindow.left, 10));
            EXPECT_EQ(at144.top, nearest(inWindow.top, 10));
        }
        // What a screen reader is told is where the control is drawn now.
        if (const int node = told.nodeOf(c); node >= 0 && c.showing()) {
            EXPECT_EQ(told.nodes[static_cast<std::size_t>(node)].place, at144);
        }
    }
    // "Select" at 120 + 120, 1800 + 240 twips, 975 x 375: 24, 204 pixels in.
    const auto& controls = setup.controls();
    const auto select = std::find_if(controls.begin(), controls.end(), [&](auto& c) { return c.get() == &setup.Selcmd1; });
    EXPECT_EQ(l.controls[static_cast<std::size_t>(select - controls.begin())], (PixelRect{24, 204, 98, 38}));
}

TEST(Resolution, TheSameResolutionAgainLaysNothingOut) {
    Monitors monitors;
    Harness h(9600, 7200, &monitors);
    h.start();
    Input::resolutionChanged(h.setup(), Resolution(144));
    Input::resolutionChanged(h.setup(), Resolution(144));
    EXPECT_EQ(monitors.log, (std::vector<std::string>{"show", "laid out at 144"}));
    Input::resolutionChanged(h.setup(), Resolution(96));
    EXPECT_EQ(monitors.log.back(), "laid out at 96");
    EXPECT_EQ(monitors.layouts.back().client, (PixelRect{75, 138, 468, 219}));
}

TEST(Resolution, AWindowOpenedOnA144DpiMonitorIsLaidOutThereBeforeItShows) {
    Monitors monitors;
    monitors.dpi = 144;
    Harness h(9600, 7200, &monitors);
    h.start();
    EXPECT_EQ(h.setup().resolution().dpi(), 144);
    EXPECT_EQ(monitors.log, (std::vector<std::string>{"laid out at 144", "show"}));
    EXPECT_EQ(monitors.layouts.front().client, (PixelRect{113, 207, 702, 329}));
}

// A resolution is one window's: the lock window opens at its own
// monitor's, whatever the set-up window was told.
TEST(Resolution, EachWindowHasItsOwn) {
    Monitors monitors;
    Harness h(9600, 7200, &monitors);
    h.start();
    Input::resolutionChanged(h.setup(), Resolution(144));
    Input::click(h.setup().Selcmd1);
    Input::click(h.setup().Opt1(0)); // makes the lock window
    EXPECT_EQ(h.lock().resolution(), Resolution(96));
    EXPECT_EQ(h.setup().resolution(), Resolution(144));
    Input::resolutionChanged(h.lock(), Resolution(120));
    EXPECT_EQ(h.setup().resolution(), Resolution(144));
}

// The screen measures 640 x 480 pixels at 96 dpi; the lock window on a
// monitor at 144 dpi reads it as 6400 x 4800 twips of its own, covers the
// same 640 x 480 pixels, and its pictures wrap at the screen's right edge.
TEST(Resolution, TheLockAtAnotherResolutionThanTheScreensCoversItAndItsPicturesCrossIt) {
    Monitors monitors;
    Harness h(9600, 7200, &monitors);
    h.start();
    Input::click(h.setup().Selcmd1);
    Input::click(h.setup().Okcmd1);
    Form2& lock = h.lock();
    Input::resolutionChanged(lock, Resolution(144));
    EXPECT_EQ(lock.screenArea(), (Area{0, 0, 6400, 4800}));
    EXPECT_EQ(monitors.layouts.back().client, (PixelRect{0, 0, 640, 480})) << "it covers the screen";
    // The airliner moves 200 twips a 5 ms tick and wraps to 0 once past the
    // right edge: in 40 ticks it has wrapped, never having gone past 6400.
    double furthest = 0;
    bool wrapped = false;
    for (int tick = 0; tick < 40; ++tick) {
        const double before = lock.Img1.left();
        h.advance(5);
        furthest = std::max(furthest, double{lock.Img1.left()});
        wrapped |= lock.Img1.left() < before;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_LE(furthest, 6400 + 200);
}

// Measures no text: the icon and cursor need none.
struct NoText final : TextMeter {
    std::optional<std::string> installedFace(std::string_view, int) override { return std::nullopt; }
    std::optional<std::string> faceWithGlyphs(std::string_view) override { return std::nullopt; }
    LineMeasure measure(const TextFace&, std::string_view) override { return {}; }
};

// The icon's image and the cursor's size follow the window's resolution:
// the icon is the picture's image nearest 32 (large) and 16 (small) device
// pixels at 96 dpi, scaled with it (the globe has a 32 and a 16); the
// cursor is 32 device pixels at 96 dpi.
TEST(Resolution, IconAndCursorSizesFollowTheWindowsResolution) {
    struct Case {
        double dpi, deviceRatio;
        int large, small, cursor;
    };
    const Case cases[] = {
        {96, 1, 32, 16, 32},
        {120, 1, 32, 16, 40},
        {144, 1, 32, 32, 48}, // 24 as near 16 as 32: the earlier image
        {192, 1, 32, 32, 64},
        {96, 2, 32, 32, 64}, // a screen scaled 2x: 32 device pixels a 16-pixel icon
    };
    Harness h;
    h.start();
    Input::click(h.setup().Selcmd1);
    Input::click(h.setup().Okcmd1);
    NoText meter;
    Lettering lettering{meter};
    Drawing lock(h.lock(), lettering);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi x" + std::to_string(c.deviceRatio));
        const Resolution at(c.dpi, c.deviceRatio);
        ASSERT_NE(lock.cursor(at).image, nullptr);
        EXPECT_EQ(lock.cursor(at).image->width, c.cursor);
        ASSERT_NE(lock.icon(IconSize::Large, at), nullptr);
        EXPECT_EQ(lock.icon(IconSize::Large, at)->width, c.large);
        EXPECT_EQ(lock.icon(IconSize::Small, at)->width, c.small);
    }
}

} // namespace
