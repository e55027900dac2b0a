#pragma once
// A window made from a whole layout table, for tests: its controls and
// timers are found by name rather than declared as members.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "toolkit/model/window.h"
#include "toolkit/testing/model_probe.h"

struct TableWindow : toolkit::Window {
    // The rows in creation order; a container is named by an earlier row.
    TableWindow(toolkit::Program& program, const toolkit::WindowSettings& settings,
                std::span<const toolkit::ControlRow> layout)
        : Window(program, settings) {
        for (const toolkit::ControlRow& row : layout) {
            if (row.kind == toolkit::ControlKind::Timer) addTimer(row);
            else add(row, row.container ? &control(row.container) : nullptr);
        }
    }

    toolkit::Control& control(std::string_view name, int index = -1) const {
        for (auto& c : controls())
            if (c->name() == name && c->index() == index) return *c;
        throw std::logic_error("no control " + std::string(name));
    }
    toolkit::Timer& timer(std::string_view name) const {
        for (auto& t : toolkit::ModelProbe::timers(*this))
            if (t->name() == name) return *t;
        throw std::logic_error("no timer " + std::string(name));
    }
};
