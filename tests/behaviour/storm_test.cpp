// Storms: long random runs of everything a user, the window manager and
// the clock can do to the program, with the program's rules checked after
// every step. Each run is one seed; a failure names its seed and the steps
// that led to it. A fixed set of seeds runs with the suite; one seed, and
// as many steps as wanted, on demand:
//
//   MIRUFEA_STORM_SEED=1234 MIRUFEA_STORM_STEPS=1000000 behaviour_tests --gtest_filter='Storm.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>

#include "pictures/pictures.h"
#include "support/drift_model.h"
#include "support/harness.h"
#include "toolkit/contract/input.h"
#include "toolkit/testing/model_probe.h"

namespace {

using toolkit::Control;
using toolkit::Window;

// One random generator makes every choice, and run() alternates act(), which does one thing to the
// program, with check(), which returns the first broken rule or an empty string. Rules broken in
// the middle of a step, inside a timer handler or a click, are parked in drift_ and hiddenClick_
// until check() reads them. A draw added, removed or reordered anywhere changes the whole run of a
// seed.
class Storm {
public:
    explicit Storm(std::uint64_t seed) : seed_(seed), random_(seed) {
        h_.start();
        setup_ = &h_.setup();
    }

    // Runs up to `steps` steps, or until the program has ended and a few
    // more steps have found nothing running. Returns the first broken rule.
    std::string run(std::int64_t steps) {
        // Once the program has ended no window is left, so each of these 20 extra steps is an
        // advance of the clock.
        int afterEnd = 0;
        for (step_ = 0; step_ < steps && afterEnd < 20; ++step_) {
            act();
            if (const std::string broken = check(); !broken.empty()) return report(broken);
            if (h_.program.ended()) ++afterEnd;
        }
        return "";
    }

private:
    // ---- Steps --------------------------------------------------------------

    int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return pick(100) < percent; }
    // Reaches 2000 twips past both edges: a size of 28800 gives -2000 to 30800, and a size of 0
    // still gives -2000 to 2000.
    float anywhere(double size) { return static_cast<float>(pick(static_cast<int>(size) + 4001) - 2000); }

    // Called before the action itself, so the last line of a report is the step that broke the
    // rule.
    void note(const std::string& what) {
        history_.push_back(std::to_string(step_) + ": " + what);
        if (history_.size() > 12) history_.pop_front();
    }

    // The windows that exist now: their objects may be used.
    Window* someWindow() {
        Window* windows[2];
        int n = 0;
        if (h_.program.form1.exists()) windows[n++] = setup_;
        if (Form2* lock = h_.program.form2.get()) windows[n++] = lock;
        return n ? windows[pick(n)] : nullptr;
    }

    // The bounds on `kind` are cumulative: of 100 steps about 30 advance the clock, 20 click, 12
    // press a key, 20 use the mouse, 6 change the screen or resolution, 4 tab, 3 minimize, 4 move
    // the focus and 1 closes. A step without a window always advances.
    void act() {
        Window* w = someWindow();
        const int kind = pick(100);
        if (!w || kind < 30) return advance();
        const char* name = w == setup_ ? "set-up" : "lock";
        if (kind < 50) {
            Control& c = someControl(*w);
            note(std::string("click ") + name + " " + c.name() + "(" + std::to_string(c.index()) + ")" +
                 (c.showing() ? "" : " hidden"));
            // A click on a hidden control must change nothing (seed 1,
            // step 1 once had the hidden option create the lock window).
            const std::string before = c.showing() ? "" : state();
            // An empty `before` means the control was showing. state() starts with the ended digit
            // and so is never empty itself, which keeps the two cases apart.
            toolkit::Input::click(c);
            if (!before.empty() && state() != before) hiddenClick_ = "a click on hidden " + c.name() + " acted";
            return;
        }
        if (kind < 62) {
            namespace Key = toolkit::Key;
            static constexpr std::int16_t named[] = {Key::Space, Key::Enter, Key::Tab, Key::Left, Key::Up,
                                                     Key::Right, Key::Down};
            // 3 in 100 keys are 'Q'; of the rest, 30 in 100 are a named key and the others any
            // 16-bit value, from -32768 to 32767, negative ones included.
            const auto key = static_cast<std::int16_t>(chance(3)    ? 'Q'
                                                       : chance(30) ? named[pick(7)]
                                                                    : pick(65536) - 32768);
            // 0 to 7: every combination of the three lowest shift bits.
            const auto shift = static_cast<std::int16_t>(pick(8));
            note(std::string("key ") + name + " " + std::to_string(key) + " shift " + std::to_string(shift));
            return toolkit::Input::keyPressed(*w, key, shift);
        }
        if (kind < 82) return mouse(*w, name);
        if (kind < 88) return chance(50) ? resizeScreen() : moveToMonitor(*w, name);
        if (kind < 92) {
            note(std::string("tab ") + name);
            return toolkit::Input::keyPressed(*w, toolkit::Key::Tab, chance(50) ? toolkit::ShiftKey : 0);
        }
        if (kind < 95) {
            note(std::string("minimize ") + name);
            return toolkit::Input::minimized(*w);
        }
        if (kind < 99) {
            Control& c = someControl(*w);
            note(std::string("focus ") + name + " " + c.name());
            return toolkit::Input::focusTaken(c);
        }
        // `kind` is 99 here, so the set-up window is closed in about one of 1000 steps aimed at it
        // (1 in 100, then 1 in 10).
        if (w == setup_ && !chance(10)) return advance(); // it ends the program: rarely
        note(std::string("close ") + name);
        toolkit::Input::closeRequested(*w);
    }

    // Any control; the planet, whose click ends the program, less often,
    // so that storms run long.
    Control& someControl(Window& w) {
        // The window must have at least one control, as pick(0) would divide by zero. A drawn Img2
        // is kept 2 times in 100; otherwise the draw is repeated over the whole list, where it may
        // come up again.
        Control* c = w.controls()[pick(static_cast<int>(w.controls().size()))].get();
        while (c->name() == "Img2" && !chance(2)) c = w.controls()[pick(static_cast<int>(w.controls().size()))].get();
        return *c;
    }

    void advance() {
        const int kind = pick(100);
        // Mostly 0 to 39 ms, which leaves other steps room to fall between two ticks; 27 in 100 go
        // up to 20 seconds and 3 in 100 up to two minutes.
        const std::int64_t ms = kind < 70 ? pick(40) : kind < 97 ? pick(20000) : pick(120000);
        note("advance " + std::to_string(ms) + " ms");
        h_.advance(ms);
    }

    // A press, a release, or both, of any button anywhere or on a picture.
    void mouse(Window& w, const char* name) {
        static constexpr std::int16_t buttons[] = {toolkit::LeftButton, toolkit::RightButton, toolkit::MiddleButton};
        const std::int16_t button = buttons[pick(3)];
        float x = anywhere(h_.screen.width()), y = anywhere(h_.screen.height());
        Form2* lock = h_.program.form2.get();
        // A point up to 479 twips right of and below the picture's corner as it stands now, since
        // points drawn over the whole screen seldom land on one.
        if (&w == lock && chance(5)) {
            const Control& picture = chance(50) ? lock->Img1 : lock->Img2;
            x = picture.left() + static_cast<float>(pick(480)), y = picture.top() + static_cast<float>(pick(480));
        }
        // 0 is a press alone, 1 a release without a press before it in this step, 2 both.
        const int what = pick(3);
        note(std::string(what == 0 ? "press " : what == 1 ? "release " : "click ") + name + " button " +
             std::to_string(button) + " at " + std::to_string(x) + ", " + std::to_string(y));
        if (what != 1) toolkit::Input::mousePressed(w, button, static_cast<std::int16_t>(pick(8)), x, y);
        // The press may have ended the program, and its windows with it, so there is nothing left
        // to release on.
        if (what != 0 && !h_.program.ended()) toolkit::Input::mouseReleased(w, button, x, y);
    }

    void resizeScreen() {
        static constexpr double twipsPerPixel[] = {15, 12, 10, 7.5}; // 96, 120, 144 and 192 dpi
        // One time in five an extreme: 0 or 1 pixel, or 8191 or 8192. Otherwise anything from 0 to
        // 8192, so a screen may have no width or height at all.
        auto pixels = [&] { return chance(20) ? (chance(50) ? pick(2) : 8192 - pick(2)) : pick(8193); };
        const double tpp = twipsPerPixel[pick(4)];
        const double width = pixels() * tpp, height = pixels() * tpp;
        note("screen " + std::to_string(width) + " x " + std::to_string(height) + " twips");
        // Resized before the windows are told, so that whatever they do in response reads the new
        // size.
        h_.screen.resize(width, height);
        if (toolkit::Window* w = h_.program.form1.get()) toolkit::Input::screenChanged(*w);
        if (toolkit::Window* w = h_.program.form2.get()) toolkit::Input::screenChanged(*w);
    }

    // The window is now on a monitor of another resolution or scale.
    void moveToMonitor(Window& w, const char* name) {
        static constexpr double dpis[] = {96, 120, 144, 192};
        const toolkit::Resolution at(dpis[pick(4)], chance(20) ? 2 : 1);
        note(std::string("resolution ") + name + " " + std::to_string(at.dpi()) + " dpi x" +
             std::to_string(at.deviceRatio()));
        toolkit::Input::resolutionChanged(w, at);
    }

    // ---- Rules ----------------------------------------------------------------

    // What a click can change.
    std::string state() const {
        // Right after the start this begins "01": not ended, one window. Only what is put in the
        // string is compared, so a hidden click that moved the focus alone would go unnoticed.
        const Mirufea& p = h_.program;
        std::string s = std::to_string(p.ended()) + std::to_string(toolkit::ModelProbe::windowCount(p));
        if (p.form1.exists())
            for (const auto& c : setup_->controls()) s += std::to_string(c->visible()) + std::to_string(c->value());
        if (const Form2* lock = p.form2.get()) s += "flag " + lock->Optlbl1.caption();
        return s;
    }

    std::string check() {
        const Mirufea& p = h_.program;
        // This and the failed handler come before the test for the end, so they are reported even
        // when the same step ended the program.
        if (!hiddenClick_.empty()) return hiddenClick_;
        if (!p.failure().empty()) return "a handler failed: " + p.failure();
        if (p.ended()) {
            if (toolkit::ModelProbe::windowCount(p) != 0 || p.form1.exists() || p.form2.exists()) return "windows after the end";
            return "";
        }
        if (toolkit::ModelProbe::windowCount(p) > 2) return "more than two windows";
        if (p.form1.exists()) {
            // Tested before setup_ is read: that pointer belongs to the window of the start and
            // would not fit a later one.
            if (setupGone_) return "the set-up window came back";
            if (setup_->Tim1.enabled() == setup_->Tim2.enabled()) return "not exactly one title timer enabled";
            if (setup_->GrowStep < 0 || setup_->GrowStep > 41) return "GrowStep " + std::to_string(setup_->GrowStep);
            if (setup_->BlinkCount < 0 || setup_->BlinkCount > 10)
                return "BlinkCount " + std::to_string(setup_->BlinkCount);
        } else {
            // Never reset: from here on, a set-up window that exists breaks a rule.
            setupGone_ = true;
        }
        // A window that does not exist, or has no focus, passes. The casts give both pointers the
        // one type the list needs.
        for (const Window* w : {static_cast<const Window*>(p.form1.get()), static_cast<const Window*>(p.form2.get())})
            if (const Control* f = w ? w->focus() : nullptr; f && !(f->showing() && f->enabled()))
                return "the focus on " + f->name() + ", which cannot take it";
        return checkLock();
    }

    // No lock window is fine until one has been seen; after that the same object must stay until
    // the program ends, when check() returns before coming here.
    std::string checkLock() {
        Form2* lock = h_.program.form2.get();
        if (!lock) return lock_ ? "the lock window went" : "";
        // Adopted in the check of the step that created it, so the wrapped timers are in place
        // before the next step can advance the clock.
        if (!lock_) adopt(*lock);
        if (lock != lock_) return "a second lock window";
        // The load step alone moves Pic1, once, beyond the screen it found.
        if (lock->Pic1.left() != pic1Left_ || lock->Pic1.top() != pic1Top_) return "the load step ran again";
        const std::string& flag = lock->Optlbl1.caption();
        if (flag != "" && flag != "0" && flag != "1") return "release-mode flag \"" + flag + "\"";
        // Compared by address: another picture with the same contents would break the rule.
        if (lock->mouseIcon() != &pictures::shuttleIcon() && lock->mouseIcon() != &pictures::blackSquareIcon())
            return "a mouse icon that is neither the shuttle nor the black square";
        return drift_;
    }

    // The lock window as created: every drift tick from now on is checked
    // against the drift recomputed on the screen of that moment.
    void adopt(Form2& lock) {
        lock_ = &lock;
        pic1Left_ = lock.Pic1.left(), pic1Top_ = lock.Pic1.top();
        // `tick` copies the handler before the assignment replaces it, and the wrapper runs it
        // first, so the positions compared are those after the move. The wrapper holds `this`, so
        // a Storm must not be copied or moved once it has adopted a window.
        lock.Tim1.onTimer = [this, &lock, tick = lock.Tim1.onTimer] {
            tick();
            // The model takes one step for each tick, with the width of that moment; skipping a
            // call would put it out of step for good.
            expect(across_.next(lock.screenArea().width), {lock.Img1.left(), lock.Img2.left(), lock.Img1X, lock.Img2X}, "across");
        };
        // The two timers tick independently, so each axis has a model of its own.
        lock.Tim2.onTimer = [this, &lock, tick = lock.Tim2.onTimer] {
            tick();
            expect(down_.next(lock.screenArea().height), {lock.Img1.top(), lock.Img2.top(), lock.Img1Y, lock.Img2Y}, "down");
        };
    }

    void expect(const Sample& want, const Sample& seen, const char* axis) {
        if (h_.program.ended() && drift_.empty()) drift_ = std::string("a drift tick after the end");
        // Only the first difference is kept, as later ticks may differ merely because of it.
        if (seen == want || !drift_.empty()) return;
        std::ostringstream s;
        s << "drift " << axis << " at " << h_.clock.now() << " ms: seen " << seen.img1 << "/" << seen.img1Counter
          << ", " << seen.img2 << "/" << seen.img2Counter << "; recomputed " << want.img1 << "/" << want.img1Counter
          << ", " << want.img2 << "/" << want.img2Counter;
        drift_ = s.str();
    }

    std::string report(const std::string& broken) const {
        std::ostringstream s;
        // Steps count from 0, so a failure at step 41 needs 42 steps to come round again.
        s << "seed " << seed_ << ", step " << step_ << ": " << broken << "\n  (MIRUFEA_STORM_SEED=" << seed_
          << " MIRUFEA_STORM_STEPS=" << step_ + 1 << " replays it) after:";
        for (const std::string& line : history_) s << "\n    " << line;
        return s.str();
    }

    std::uint64_t seed_;
    // The standard fixes this generator's sequence but not the results of its distributions;
    // pick() takes plain remainders instead.
    std::mt19937_64 random_;
    Harness h_{1920 * 15, 1080 * 15};
    // Not owned, and not cleared when the window goes: ask form1.exists() before using it.
    Form1* setup_ = nullptr;
    bool setupGone_ = false;
    Form2* lock_ = nullptr;
    // Where Pic1 stood when the lock window was adopted; checkLock() expects it never to move
    // again.
    float pic1Left_ = 0, pic1Top_ = 0;
    DriftModel across_{Axis::Across, 0}, down_{Axis::Down, 0};
    std::string drift_;
    std::string hiddenClick_;
    std::int64_t step_ = 0;
    std::deque<std::string> history_;
};

TEST(Storm, RandomRunsKeepEveryRule) {
    const char* seed = std::getenv("MIRUFEA_STORM_SEED");
    const char* steps = std::getenv("MIRUFEA_STORM_STEPS");
    // Text that is not a number reads as 0, and a run of 0 steps checks nothing and passes.
    const std::int64_t length = steps ? std::atoll(steps) : 3000;
    const std::uint64_t first = seed ? std::strtoull(seed, nullptr, 10) : 1;
    // A given seed runs alone; without one, seeds 1 to 100 run, at most 300000 steps by default.
    const std::uint64_t last = seed ? first : 100;
    std::printf("storm seeds %llu to %llu, up to %lld steps each\n", static_cast<unsigned long long>(first),
                static_cast<unsigned long long>(last), static_cast<long long>(length));
    for (std::uint64_t s = first; s <= last; ++s) {
        // A new Storm, and so a new program, for each seed: no state carries over. The first
        // broken rule stops the test, leaving later seeds unrun.
        const std::string broken = Storm(s).run(length);
        ASSERT_TRUE(broken.empty()) << broken;
    }
}

} // namespace
