#pragma once
// The running program: its clock, screen and peers, the windows that
// exist, and its immediate end.
#include <cstdint>
#include <functional>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/model/clock.h"
#include "toolkit/model/screen.h"
#include "toolkit/model/window.h"

namespace toolkit {

class PeerFactory;
class ModelProbe;

struct Platform {
    Clock& clock;
    Screen& screen;
    PeerFactory* peers = nullptr;          // none: windows exist only as models
    std::function<void()> onEnd = nullptr; // leaves the event loop
    // A window was unloaded: the event loop is to call
    // Input::disposeRetired() once the event in hand is over, so that no
    // window or peer goes while its own code is still on the stack. None:
    // retired windows go at the end of the outermost event.
    std::function<void()> onRetire = nullptr;
};

class Program {
public:
    explicit Program(Platform platform);
    virtual ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The model's time (Clock::eventTime) and the screen.
    const Clock& clock() const { return platform_.clock; }
    const Screen& screen() const { return platform_.screen; }

    // Ends the program at once: every window goes, and no further event
    // of any kind is delivered.
    void end();
    bool ended() const { return ended_; }

    const std::string& failure() const { return failure_; }
    // The process's exit status: 1 after a failure, else 0.
    int exitStatus() const { return failure_.empty() ? 0 : 1; }

private:
    friend class Window;
    friend class Control;
    friend class Timer;
    friend class Input;
    friend class ModelProbe;
    friend class Alarm;
    template <class W>
    friend class FormRef;

    // Runs one event's handler unless the program has ended. A handler
    // that throws ends the program: failure() says why.
    template <class F>
    void deliver(F&& handler) {
        if (ended_) return;
        if (depth_ == 0) platform_.clock.beginEvent(); // the ticks due before this event come first
        ++depth_;
        shield(std::forward<F>(handler));
        if (--depth_ == 0) {
            platform_.clock.endEvent();
            if (!platform_.onRetire) disposeRetired();
        }
    }
    // Runs platform code that must not throw past its caller: a throw
    // ends the program like a failing handler. False if it threw.
    template <class F>
    bool shield(F&& code) noexcept {
        try {
            std::forward<F>(code)();
            return true;
        } catch (...) {
            fail(std::current_exception());
            return false;
        }
    }

    Clock& runningClock() { return platform_.clock; }
    // Destroys the windows unloaded so far, with their peers. The event
    // loop calls it between events (Input::disposeRetired; see
    // Platform::onRetire).
    void disposeRetired();
    // A frame of the screen: every window presents what moved.
    void present();

    std::uint64_t adopt(std::unique_ptr<Window> window);
    Window* find(std::uint64_t id) const;
    // An unloaded window leaves the program; the object goes later.
    void retire(Window& window);
    void closedByUser();
    void fail(std::exception_ptr error) noexcept;

    Platform platform_;
    std::vector<std::pair<std::uint64_t, std::unique_ptr<Window>>> windows_;
    std::vector<std::unique_ptr<Window>> retired_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
    bool ended_ = false;
    std::string failure_;
};

template <class W>
class FormRef {
public:
    FormRef(Program& program, std::function<std::unique_ptr<W>()> make)
        : program_(program), make_(std::move(make)) {}

    W& operator()() {
        if (W* w = get()) return *w;
        auto made = make_();
        W& w = *made;
        id_ = program_.adopt(std::move(made));
        w.runLoad();
        return w;
    }
    W* get() const { return static_cast<W*>(program_.find(id_)); }
    bool exists() const { return get() != nullptr; }

private:
    Program& program_;
    std::function<std::unique_ptr<W>()> make_;
    std::uint64_t id_ = 0;
};

} // namespace toolkit
