#pragma once
// The program's real windows on the Qt peers, but on a hand-driven
// clock: every moment of the animations can be reached exactly and drawn.
#include <QApplication>
#include <QImage>
#include <cstdint>

#include "app/mirufea.h"
#include "toolkit/model/clock.h"
#include "toolkit/peers/qt/window.h"
#include "toolkit/peers/qt/screen.h"
#include "toolkit/testing/test_clock.h"

namespace snapshot {

class Stage {
public:
    // argc must outlive the stage, as for any application object.
    Stage(int& argc, char** argv);

    Mirufea& program() { return program_; }
    // Starts the program as its main does, at time 0.
    void start() { program_.start(); }
    // Moves the clock on to `ms` after the start, delivering every tick due.
    void advanceTo(std::int64_t ms);
    std::int64_t now() const { return clock_.now(); }
    // The one window on screen as it is drawn now: its client area.
    QImage grab();

private:
    QApplication app_;
    toolkit::TestClock clock_;
    toolkit::qt::QtScreen screen_;
    toolkit::qt::QtPeerFactory peers_;
    Mirufea program_;
};

} // namespace snapshot
