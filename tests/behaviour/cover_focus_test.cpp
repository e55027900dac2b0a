// Whose the keyboard is while the cover is up beside other windows: each
// case is a run of what the desktop did and what the cover must do after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/presentation/cover_focus.h"

using namespace toolkit;

namespace {

// The numbers are only distinct ids. 0 is left out because the cases use it as the holder when
// nobody has the keyboard. A new id needs its own branch in facts() unless it is to pass for an
// ordinary application window.
constexpr DesktopWindow cover = 1, terminal = 2, later = 3, panel = 4, laterPanel = 5, notification = 6, parking = 7,
                        switcher = 8;

// What each window of the cases says of itself.
WindowFacts facts(DesktopWindow w) {
    // The default, which terminal and later both get. They describe themselves alike, so when the
    // cases treat them differently it comes from which looks list them, not from their facts.
    const WindowFacts application{.id = w, .types = NormalWindow, .managed = true, .width = 400, .height = 300};
    switch (w) {
    // As a look's holder, empty facts with id 0 mean that no window has the keyboard.
    case 0: return {};
    case cover: return {.id = cover, .placesItself = true, .width = 800, .height = 600};
    case panel:
    case laterPanel:
        return {.id = w, .types = DockWindow, .reservesEdge = true, .managed = true, .width = 800, .height = 30};
    case notification:
        return {.id = w, .types = NotificationWindow, .placesItself = true, .width = 300, .height = 60};
    case switcher: return {.id = w, .placesItself = true, .width = 300, .height = 100}; // the window manager's
    // It is managed and names no type, so its size is what sets it apart from a window the user
    // could choose. Its case expects the keyboard to be taken back, not a step under it.
    case parking: return {.id = w, .managed = true, .width = 1, .height = 1}; // a window manager's 1-pixel window
    default: return application;
    }
}

// Keeps the order of the ids, so a case's list of windows above reaches the rule in the order it
// was written.
std::vector<WindowFacts> factsOf(const std::vector<DesktopWindow>& windows) {
    std::vector<WindowFacts> list;
    for (DesktopWindow w : windows) list.push_back(facts(w));
    return list;
}

// Only Look asks the rule for steps and has them compared. The other events just change what the
// rule remembers for the next Look.
enum class Event { Look, Grab, Rearranged, Release, DesktopMoved, Press };

// The defaults let an event name only what it uses: Press and DesktopMoved take nothing, Grab and
// Release a time, Rearranged a holder. Members are filled by position, so a new one belongs at the
// end or every row below shifts.
struct Step {
    Event event;
    // On the same scale as CoverFocus::switcherGrace, which the cases add to it.
    std::int64_t now = 0;
    // For a Look, the window that has the keyboard; for Rearranged, the window that was mapped or
    // moved.
    DesktopWindow holder = 0;
    // Ids of the windows that exist at this look, the cover among them. Those already listed at a
    // case's first look are the earlier windows.
    std::vector<DesktopWindow> desktop{};
    // The windows stacked over the cover. A window in desktop but not here is under it, which is
    // how a case says that the window manager put a chosen window beneath the cover.
    std::vector<DesktopWindow> above{};
    // Read for a Look only; left out, it means that the cover should do nothing.
    CoverSteps expect{};
};

// The steps run in order on one rule, so what a Look should give depends on all the steps before
// it in the same case.
struct Case {
    std::string name;
    std::vector<Step> steps;
};

// takeBack asks for both because something lies over the cover. Where the keyboard is elsewhere
// but above is empty, the cases expect takeKeyboard alone, as there is nothing to come back over.
const CoverSteps nothing{}, takeBack{.takeKeyboard = true, .raise = true}, raiseOnly{.raise = true};
// Expected at the first look where the chosen window has the keyboard but is not above the cover.
CoverSteps under(DesktopWindow w) { return {.stepUnder = w}; }
// Expected at later looks if the chosen window is still not above: in the third case under(later)
// at 100, then open(later) at 200 and 300, since stepping under did not last.
CoverSteps open(DesktopWindow w) { return {.openOver = w}; }

// These must stay defined ahead of cases, which copies them: objects in one file are initialised
// from top to bottom, and an earlier use would copy a vector not yet built.
const std::vector<DesktopWindow> before{terminal, panel, cover}, withLater{terminal, panel, cover, later};

// An earlier window counts as chosen only if it gets the keyboard soon after a Release. The limit
// is inclusive: released at 150, terminal is chosen at 150 + switcherGrace and taken back from at
// 151 + switcherGrace. A DesktopMoved, or a Rearranged naming that window, cancels the choice even
// within the limit. Between Grab and Release nothing is raised, so the switcher seen at 120 stays
// up and is covered at 250, after the Release at 200.
const std::vector<Case> cases = {
    {"a later window opened and closed: the keyboard comes back from the earlier window",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Look, 100, later, withLater, {later}, nothing},
      {Event::Look, 200, terminal, before, {terminal}, takeBack},
      {Event::Look, 300, cover, before, {}, nothing}}},
    {"a later window the window manager put under the cover: the cover steps under it once",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Look, 100, later, withLater, {}, under(later)},
      {Event::Look, 200, later, withLater, {later}, nothing},
      {Event::Look, 300, later, withLater, {later}, nothing}}},
    {"the window manager puts the cover back over the chosen window: its place is left open until it goes",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Look, 100, later, withLater, {}, under(later)},
      {Event::Look, 200, later, withLater, {}, open(later)},
      {Event::Look, 300, later, withLater, {}, open(later)},
      {Event::Look, 400, terminal, before, {}, {.takeKeyboard = true}},
      {Event::Look, 500, cover, before, {}, nothing}}},
    {"picked in the switcher where the window manager keeps the cover over it",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Grab, 100},
      {Event::Release, 150},
      {Event::Look, 200, terminal, before, {}, under(terminal)},
      {Event::Look, 250, terminal, before, {}, open(terminal)},
      {Event::Press},
      {Event::Look, 300, terminal, before, {}, {.takeKeyboard = true}}}},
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
    {"a panel has the keyboard: nobody's choice",
     {{Event::Look, 0, cover, before, {}, nothing}, {Event::Look, 100, panel, before, {}, {.takeKeyboard = true}}}},
    {"the window manager parks the keyboard on a window of a pixel",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Look, 100, parking, {terminal, panel, cover, parking}, {}, {.takeKeyboard = true}}}},
    {"a panel that comes up after a later window came and went: the cover comes back over it",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Look, 100, later, withLater, {}, under(later)},
      {Event::Look, 200, terminal, before, {terminal}, takeBack},
      {Event::Look, 300, cover, before, {}, nothing},
      {Event::Look, 400, cover, {terminal, panel, cover, laterPanel}, {laterPanel}, raiseOnly},
      {Event::Look, 500, cover, {terminal, panel, cover, laterPanel}, {}, nothing}}},
    {"a panel restarted: a window of its own again",
     {{Event::Look, 0, cover, before, {}, nothing}, {Event::Look, 100, cover, {terminal, cover, laterPanel}, {laterPanel}, raiseOnly}}},
    {"a notification over the cover",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Look, 100, cover, {terminal, panel, cover, notification}, {notification}, raiseOnly}}},
    {"the window manager's switcher shows while its keys hold the keyboard; the cover comes back over it after",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Grab, 100},
      {Event::Look, 120, cover, {terminal, panel, cover, switcher}, {switcher}, nothing},
      {Event::Release, 200},
      {Event::Look, 250, cover, {terminal, panel, cover, switcher}, {switcher}, raiseOnly}}},
    {"a notification over the window the user chose: the cover stays under that window",
     {{Event::Look, 0, cover, before, {}, nothing},
      {Event::Look, 100, later, withLater, {later}, nothing},
      {Event::Look, 200, later, {terminal, panel, cover, later, notification}, {later, notification}, nothing}}},
};

TEST(CoverFocus, FollowsTheUsersChoice) {
    for (const Case& c : cases) {
        // A new rule for each case, so that no choice, grab or press is carried over from the case
        // before.
        CoverFocus rule(cover);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            // Each continue goes on with the loop over the steps and skips the comparisons; only
            // Look breaks out of the switch to reach them.
            switch (s.event) {
            case Event::Grab: rule.keyboardGrabbed(s.now); continue;
            case Event::Rearranged: rule.rearranged(s.holder); continue; // the window mapped or moved
            case Event::Release: rule.keyboardReleased(s.now); continue;
            case Event::DesktopMoved: rule.desktopMoved(); continue;
            case Event::Press: rule.pressed(); continue;
            case Event::Look: break;
            }
            const std::vector<WindowFacts> above = factsOf(s.above);
            const CoverSteps got = rule.look({.holder = facts(s.holder), .desktop = s.desktop, .above = above, .now = s.now});
            // The four fields are compared one by one, and without stopping, so a failure names
            // the field, the case and the step, and the later steps still run.
            EXPECT_EQ(got.takeKeyboard, s.expect.takeKeyboard) << c.name << ", step " << i;
            EXPECT_EQ(got.raise, s.expect.raise) << c.name << ", step " << i;
            EXPECT_EQ(got.stepUnder, s.expect.stepUnder) << c.name << ", step " << i;
            EXPECT_EQ(got.openOver, s.expect.openOver) << c.name << ", step " << i;
        }
    }
}

// A window that came up over the cover while it holds the keyboard: by
// what it says of itself, the desktop's furniture, which the cover comes
// back over, or a window of its own, which stays (where nobody moves the
// keyboard, as without a window manager).
TEST(CoverFocus, ComesBackOverWhatIsNobodysChoice) {
    // The facts leave out id and size, which the loop fills in alike for every kind; only what the
    // window says of itself varies.
    struct Kind {
        std::string name;
        WindowFacts facts;
        // Whether the cover is raised over the window while the cover has the keyboard.
        bool covered;
    };
    // The types are bits, and one furniture bit is enough: a dock that is also normal is covered.
    // Placing itself counts only when nothing speaks against it: alone it means a bar, but a
    // managed, normal window that places itself stays.
    const std::vector<Kind> kinds = {
        {"a dock", {.types = DockWindow, .managed = true}, true},
        {"the desktop", {.types = DesktopBackground, .managed = true}, true},
        {"a notification placed by the window manager", {.types = NotificationWindow, .managed = true}, true},
        {"a tooltip", {.types = TooltipWindow, .placesItself = true}, true},
        {"a splash screen", {.types = SplashWindow, .managed = true}, true},
        {"a panel that says only that it keeps an edge", {.reservesEdge = true, .managed = true}, true},
        {"a window manager's bar, placed by itself", {.placesItself = true}, true},
        {"a dock that also calls itself normal", {.types = DockWindow | NormalWindow, .managed = true}, true},
        {"an application's window", {.types = NormalWindow, .managed = true}, false},
        {"a dialog", {.types = DialogWindow, .managed = true}, false},
        {"a window that says nothing", {.managed = true}, false},
        {"a window no window manager manages", {}, false},
        {"an application's window in a frame its window manager places itself",
         {.types = NormalWindow, .placesItself = true, .managed = true},
         false},
    };
    for (const Kind& k : kinds) {
        CoverFocus rule(cover);
        // The result is not needed. This look shows the rule a desktop without the new window, so
        // that the window counts as one that came later.
        rule.look({.holder = facts(cover), .desktop = before, .now = 0});
        WindowFacts came = k.facts;
        // The id has to be the one listed in desktop below, or the two would speak of different
        // windows.
        came.id = later;
        // An ordinary size, so that the outcome rests on the kind and not on being tiny, as with
        // the parking window.
        came.width = 300, came.height = 40;
        const std::vector<DesktopWindow> desktop{terminal, panel, cover, later};
        const std::vector<WindowFacts> above{came};
        const CoverSteps got = rule.look({.holder = facts(cover), .desktop = desktop, .above = above, .now = 100});
        EXPECT_EQ(got.raise, k.covered) << k.name;
        // The cover already has the keyboard here, so there is nothing to take, whatever the kind.
        EXPECT_FALSE(got.takeKeyboard) << k.name;
        // The same window with the keyboard is nobody's, or the user's choice.
        CoverFocus holderRule(cover);
        // A second rule with its own first look, because the first one has already seen the new
        // window above the cover.
        holderRule.look({.holder = facts(cover), .desktop = before, .now = 0});
        const CoverSteps held = holderRule.look({.holder = came, .desktop = desktop, .above = above, .now = 100});
        // Being managed matters only here. The window with empty facts is left above the cover
        // when it merely shows (covered is false), yet the keyboard is taken back from it; a
        // managed dialog keeps both its place and the keyboard.
        EXPECT_EQ(held.takeKeyboard, k.covered || !k.facts.managed) << k.name << " with the keyboard";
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
    // The rows are one continuous run, so their order matters. After each unsettled stretch a row
    // with the cover holding the keyboard and nothing above checks that the rule settles again,
    // rather than staying unsettled for good.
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
    // Until it has looked, the rule can't know who has the keyboard, so it must ask for a look.
    EXPECT_FALSE(rule.settled()) << "before the first look";
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const Look& l = looks[i];
        const std::vector<WindowFacts> above = factsOf(l.above);
        // Looks are 100 apart, from 0 to 700 for the eight rows. The index is cast because braces
        // refuse to turn an unsigned value into a signed one silently.
        rule.look({.holder = facts(l.holder), .desktop = l.desktop, .above = above, .now = static_cast<std::int64_t>(i) * 100});
        // The steps returned by look are ignored here. A look that asks for a step must leave the
        // rule unsettled, since only a later look can show that the step took effect.
        EXPECT_EQ(rule.settled(), l.settled) << "look " << i;
    }
}

} // namespace
