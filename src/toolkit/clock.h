#pragma once
// Timers run on a clock. The real clock is driven by the platform's
// precise timers; TestClock is advanced by hand.
#include <cstdint>
#include <vector>

namespace toolkit {

class Timer;

class Clock {
public:
    virtual ~Clock() = default;
    // Starts the timer's full interval from now; it then ticks every interval.
    virtual void arm(Timer& timer) = 0;
    virtual void disarm(Timer& timer) = 0;
};

class TestClock final : public Clock {
public:
    void arm(Timer& timer) override;
    void disarm(Timer& timer) override;

    // Delivers, in time order, every tick due within the next `ms`
    // milliseconds; ticks due at the same moment come in arming order.
    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }
    bool armed(const Timer& timer) const;

private:
    struct Entry {
        Timer* timer;
        std::int64_t due;
        std::uint64_t order;
    };
    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Entry> entries_;
};

} // namespace toolkit
