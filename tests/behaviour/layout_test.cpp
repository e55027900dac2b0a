// The two windows as a peer puts them on a 96 dpi screen: each control's
// pixel rectangle in the client area, the control it lies in, whether it
// shows, and the order in which the peer is given the controls (a later
// one lies above an earlier one). The expected rows are the windows'
// designs in pixels, written out here on their own, not read from the
// program's layout tables.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/quiet_peer.h"
#include "toolkit/contract/input.h"

using namespace toolkit;

namespace {

std::string nameOf(const Control& c) {
    return c.index() >= 0 ? c.name() + "(" + std::to_string(c.index()) + ")" : c.name();
}

// What a peer puts on screen when it builds a window, as a real one does:
// each control in the order the model lists them, placed in its container
// at its pixel rectangle (relative to the container, as child windows are).
struct Placed {
    std::string name;
    std::string container; // "" for the client area
    PixelRect inContainer;
    bool visible;
};

struct ScreenRecord {
    PixelRect client;
    std::vector<Placed> placed; // in the order the peer was given them

    // The rectangle in client pixels: the containers' corners added.
    PixelRect inClient(const Placed& p) const {
        PixelRect r = p.inContainer;
        for (std::string at = p.container; !at.empty();) {
            const Placed& outer = find(at);
            r.left += outer.inContainer.left;
            r.top += outer.inContainer.top;
            at = outer.container;
        }
        return r;
    }
    const Placed& find(const std::string& name) const {
        for (const Placed& p : placed)
            if (p.name == name) return p;
        throw std::logic_error("the peer placed no " + name);
    }
};

struct RecordingPeer : QuietPeer {
    RecordingPeer(Window& w, ScreenRecord& record) : record_(record), window_(w) {
        const Resolution at96{96};
        for (auto& c : w.controls())
            record_.placed.push_back({nameOf(*c), c->container() ? nameOf(*c->container()) : "",
                                      at96.toPixels(c->area()), c->visible()});
    }
    void show(Control*) override { record_.client = Resolution(96).toPixels(window_.clientArea()); }
    ScreenRecord& record_;
    Window& window_;
};

// One record per window: the lock window is the one without a border.
struct RecordingFactory : PeerFactory {
    std::unique_ptr<WindowPeer> createPeer(Window& w) override {
        ScreenRecord& r = w.settings().border == BorderStyle::None ? lock : setup;
        return std::make_unique<RecordingPeer>(w, r);
    }
    ScreenRecord setup, lock;
};

struct Expected {
    const char* name;
    const char* container;
    PixelRect rect;       // in the client area
    bool sizeFollowsText; // an auto-sized label: its corner only
    bool visible;
};

void expectOnScreen(const ScreenRecord& record, std::span<const Expected> expected) {
    std::vector<std::string> order;
    for (const Placed& p : record.placed) order.push_back(p.name);
    std::vector<std::string> expectedOrder;
    for (const Expected& e : expected) expectedOrder.push_back(e.name);
    EXPECT_EQ(order, expectedOrder) << "the order the controls are made in";
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const Placed& p = record.find(e.name);
        EXPECT_EQ(p.container, e.container);
        const PixelRect r = record.inClient(p);
        EXPECT_EQ(r.left, e.rect.left);
        EXPECT_EQ(r.top, e.rect.top);
        if (!e.sizeFollowsText) {
            EXPECT_EQ(r.width, e.rect.width);
            EXPECT_EQ(r.height, e.rect.height);
        }
        EXPECT_EQ(p.visible, e.visible);
    }
}

TEST(Layout, TheSetupWindowOnScreen) {
    RecordingFactory peers;
    Harness h(9600, 7200, &peers);
    h.start();
    EXPECT_EQ(peers.setup.client, (PixelRect{75, 138, 468, 219}));
    const Expected expected[] = {
        {"Frame2", "", {8, 120, 81, 81}, false, true},
        {"Okcmd1", "Frame2", {16, 168, 65, 25}, false, false},
        {"Selcmd1", "Frame2", {16, 136, 65, 25}, false, true},
        {"Frame1", "", {96, 120, 129, 97}, false, false},
        {"Opt1(1)", "Frame1", {104, 176, 113, 25}, false, true},
        {"Opt1(0)", "Frame1", {104, 144, 113, 25}, false, true},
        {"Titlbl1", "", {8, 16, 0, 0}, true, true},
        {"Timlbl1", "", {440, 8, 25, 25}, false, false},
        {"Label3", "", {392, 200, 33, 17}, false, true},
        {"Label2", "", {360, 176, 25, 17}, false, true},
        {"Label1", "", {272, 144, 89, 25}, false, true},
    };
    expectOnScreen(peers.setup, expected);
}

TEST(Layout, TheLockWindowOnScreen) {
    RecordingFactory peers;
    Harness h(9600, 7200, &peers); // 640 x 480 pixels
    h.start();
    Input::click(h.setup().Selcmd1);
    Input::click(h.setup().Okcmd1);
    EXPECT_EQ(peers.lock.client, (PixelRect{0, 0, 640, 480})) << "it covers the screen";
    const Expected expected[] = {
        {"Pic1", "", {400, 80, 16, 17}, false, true},
        {"Img2", "", {24, 248, 32, 32}, false, true},
        {"Moimg1", "", {112, 272, 32, 32}, false, false},
        {"Moimg2", "", {112, 320, 32, 32}, false, false},
        {"Optlbl1", "", {58, 336, 0, 0}, true, false},
        {"Img1", "", {72, 40, 32, 32}, false, true},
    };
    expectOnScreen(peers.lock, expected);
}

} // namespace
