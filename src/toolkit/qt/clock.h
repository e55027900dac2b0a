#pragma once
// The real clock: one precise Qt timer per toolkit timer. Late ticks are
// dropped, never caught up.
#include <QObject>
#include <unordered_map>

#include "toolkit/clock.h"

class QTimer;

namespace toolkit::qt {

class QtClock final : public Clock {
public:
    ~QtClock() override;
    void arm(Timer& timer) override;
    void disarm(Timer& timer) override;

private:
    std::unordered_map<Timer*, QTimer*> timers_;
};

} // namespace toolkit::qt
