// Whose the keyboard is while the cover is up beside other windows: each
// case is a run of what the desktop did and what the cover must do after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/presentation/cover_focus.h"

using namespace toolkit;

namespace {

constexpr DesktopWindow cover = 1, terminal = 2, later = 3, panel = 4;

enum class Event { Look, Grab, Rearranged, Release, DesktopMoved, Press };

struct Step {
    Event event;
    std::int64_t now = 0;
    DesktopWindow holder = 0;
    std::vector<DesktopWindow> desktop{};
    std::vector<DesktopWindow> above{};
    CoverSteps expect{};
};

struct Case {
    std::string name;
    std::vector<Step> steps;
};

const CoverSteps nothing{}, takeBack{.takeKeyboard = true, .raise = true}, raiseOnly{.raise = true};
CoverSteps under(DesktopWindow w) { return {.stepUnder = w}; }

const std::vector<DesktopWindow> before{terminal, panel, cover}, withLater{terminal, panel, cover, later};

const std::vector<Case> cases = {
    {"a later window opened and closed: the keyboard comes back from the earlier window",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Look, 100, later, withLater, {later}, nothing},
      {Event::Look, 200, terminal, before, {terminal}, takeBack},
      {Event::Look, 300, cover, before, {}, nothing}}},
    {"a later window the window manager put under the cover: the cover steps under it once",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Look, 100, later, withLater, {}, under(later)},
      {Event::Look, 200, later, withLater, {}, nothing}}},
    {"the window manager falls back to an earlier window as the cover shows",
     {{Event::Look, 0, terminal, before, {terminal}, takeBack}}},
    {"a workspace comes back: the window manager raises and focuses an earlier window",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::DesktopMoved},
      {Event::Look, 100, terminal, before, {terminal, panel}, takeBack}}},
    {"an earlier window raised while the cover keeps the keyboard",
     {{Event::Look, 0, cover, before, {}, nothing}, {Event::Look, 100, cover, before, {panel}, raiseOnly}}},
    {"no window manager: a window opened later stays above",
     {{Event::Look, 0, cover, before, {}, nothing}, {Event::Look, 100, cover, withLater, {later}, nothing}}},
    {"picked in the window manager's switcher",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Grab, 100},
      {Event::Release, 150},
      {Event::Look, 150 + CoverFocus::switcherGrace, terminal, before, {}, under(terminal)},
      {Event::Look, 2000, terminal, before, {terminal}, nothing}}},
    {"the switcher's keys, then a workspace change: the window manager's own doing",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Grab, 100},
      {Event::Release, 150},
      {Event::DesktopMoved},
      {Event::Look, 200, terminal, before, {terminal}, takeBack}}},
    {"the window manager's keys brought back a workspace: the window it focuses was not on screen",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Grab, 100},
      {Event::Rearranged, 120, terminal},
      {Event::Release, 150},
      {Event::Look, 200, terminal, before, {terminal}, takeBack}}},
    {"the switcher's keys long before the keyboard moved",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Grab, 100},
      {Event::Release, 150},
      {Event::Look, 151 + CoverFocus::switcherGrace, terminal, before, {terminal}, takeBack}}},
    {"the chosen window gets the keyboard back after a workspace switch",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Look, 100, later, withLater, {later}, nothing},
      {Event::DesktopMoved},
      {Event::Look, 200, later, withLater, {later}, nothing}}},
    {"a press on the cover takes the keyboard from the chosen window",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Look, 100, later, withLater, {later}, nothing},
      {Event::Press},
      {Event::Look, 200, later, withLater, {later}, takeBack},
      {Event::Look, 300, cover, withLater, {}, nothing},
      {Event::Look, 400, cover, withLater, {later}, raiseOnly},
      {Event::Look, 500, later, withLater, {later}, takeBack}}},
    {"nobody has the keyboard (a panel, the window manager's own window)",
     {{Event::Look, 0, cover, before, {}, nothing}, {Event::Look, 100, 0, withLater, {later}, takeBack}}},
};

TEST(CoverFocus, FollowsTheUsersChoice) {
    for (const Case& c : cases) {
        CoverFocus rule(cover);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            switch (s.event) {
            case Event::Grab: rule.keyboardGrabbed(s.now); continue;
            case Event::Rearranged: rule.rearranged(s.holder); continue; // the window mapped or moved
            case Event::Release: rule.keyboardReleased(s.now); continue;
            case Event::DesktopMoved: rule.desktopMoved(); continue;
            case Event::Press: rule.pressed(); continue;
            case Event::Look: break;
            }
            const CoverSteps got = rule.look({.holder = s.holder, .desktop = s.desktop, .above = s.above, .now = s.now});
            EXPECT_EQ(got.takeKeyboard, s.expect.takeKeyboard) << c.name << ", step " << i;
            EXPECT_EQ(got.raise, s.expect.raise) << c.name << ", step " << i;
            EXPECT_EQ(got.stepUnder, s.expect.stepUnder) << c.name << ", step " << i;
        }
    }
}

// After each look, whether the desktop still wants a look now and then:
// only the cover holding the keyboard with nothing over it is settled.
TEST(CoverFocus, SettledOnlyHoldingTheKeyboardWithNothingAbove) {
    struct Look {
        DesktopWindow holder;
        std::vector<DesktopWindow> desktop, above;
        bool settled;
    };
    const std::vector<Look> looks = {
        {cover, before, {}, true},
        {later, withLater, {later}, false},   // the user chose a later window
        {terminal, before, {terminal}, false}, // taken back, not yet seen done
        {cover, before, {}, true},
        {cover, withLater, {later}, false},   // no window manager: a later window stays above
        {cover, before, {panel}, false},      // raised, not yet seen done
        {0, before, {}, false},               // nobody has the keyboard
        {cover, before, {}, true},
    };
    CoverFocus rule(cover);
    EXPECT_FALSE(rule.settled()) << "before the first look";
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const Look& l = looks[i];
        rule.look({.holder = l.holder, .desktop = l.desktop, .above = l.above, .now = static_cast<std::int64_t>(i) * 100});
        EXPECT_EQ(rule.settled(), l.settled) << "look " << i;
    }
}

} // namespace
