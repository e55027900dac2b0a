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

#include "toolkit/clock.h"
#include "toolkit/screen.h"
#include "toolkit/window.h"

namespace toolkit {

class PeerFactory;

struct Platform {
    Clock& clock;
    Screen& screen;
    PeerFactory* peers = nullptr;          // none: windows exist only as models
    std::function<void()> onEnd = nullptr; // leaves the event loop
};

class Program {
public:
    explicit Program(Platform platform);
    virtual ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Clock& clock() const { return platform_.clock; }
    const Screen& screen() const { return platform_.screen; }

    // Ends the program at once: every window goes, and no further event
    // of any kind is delivered.
    void end();
    bool ended() const { return ended_; }

    // Runs one event's handler unless the program has ended. Windows
    // unloaded by the handler go once the outermost event is over. A
    // handler that throws ends the program: failure() says why.
    template <class F>
    void deliver(F&& handler) {
        if (ended_) return;
        if (depth_ == 0) clock().catchUp(); // the ticks due before this event come first
        ++depth_;
        try {
            std::forward<F>(handler)();
        } catch (...) {
            fail(std::current_exception());
        }
        if (--depth_ == 0) unloaded_.clear();
    }
    const std::string& failure() const { return failure_; }

    // A frame of the screen: every window presents what moved.
    void present();

    // The screen's size or monitors changed: every window hears of it.
    void screenChanged();

    // Window lifecycle, used by FormRef and Window.
    std::uint64_t adopt(std::unique_ptr<Window> window);
    Window* find(std::uint64_t id) const;
    void release(Window& window);
    void closedByUser();
    std::size_t windowCount() const { return windows_.size(); }

private:
    Platform platform_;
    std::vector<std::pair<std::uint64_t, std::unique_ptr<Window>>> windows_;
    std::vector<std::unique_ptr<Window>> unloaded_;
    std::uint64_t nextId_ = 1;
    void fail(std::exception_ptr error);

    int depth_ = 0;
    bool ended_ = false;
    std::string failure_;
};

// A window of the program, created on first reference: the first use
// builds it, shows it to the screen's peers and runs its load step,
// before the reference takes effect.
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
