#pragma once
// A window's timer: interval and enabled, ticking on the program's clock
// while its window exists.
#include <functional>
#include <string>

namespace toolkit {

class Clock;
class Window;

class Timer {
public:
    Timer(Window& window, std::string name, int intervalMs, bool enabled);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }
    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    // Disabling and enabling again restarts the full interval.
    void setEnabled(bool enabled);
    void setInterval(int ms);

    std::function<void()> onTimer;

private:
    friend class Clock;
    friend class Window;
    // Called by the clock when the interval has passed.
    void tick();
    // The window starts its enabled timers when it is created and stops
    // all of them when it goes.
    void start();
    void stop();

    Window& window_;
    std::string name_;
    int interval_;
    bool enabled_;
    bool running_ = false;
};

} // namespace toolkit
