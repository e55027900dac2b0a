#include "toolkit/window.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/peer.h"
#include "toolkit/program.h"

namespace toolkit {

Window::Window(Program& program, const WindowSettings& settings, std::span<const ControlRow> layout)
    : program_(program), settings_(settings) {
    for (const ControlRow& row : layout) {
        if (row.kind == ControlKind::Timer) {
            timers_.push_back(std::make_unique<Timer>(*this, row.name, row.interval, row.enabled));
            continue;
        }
        Control* container = row.container ? &control(row.container) : nullptr;
        controls_.push_back(std::make_unique<Control>(*this, row, container));
    }
}

Window::~Window() {
    for (auto& t : timers_) t->stop();
}

Control& Window::control(std::string_view name, int index) const {
    for (auto& c : controls_)
        if (c->name() == name && c->index() == index) return *c;
    throw std::logic_error("no control " + std::string(name));
}

Timer& Window::timer(std::string_view name) const {
    for (auto& t : timers_)
        if (t->name() == name) return *t;
    throw std::logic_error("no timer " + std::string(name));
}

void Window::startTimers() {
    for (auto& t : timers_) t->start();
}

void Window::attach(std::unique_ptr<WindowPeer> peer) { peer_ = std::move(peer); }

void Window::setMousePointer(MousePointer p) {
    if (settings_.mousePointer == p) return;
    settings_.mousePointer = p;
    windowChanged(WindowProp::MousePointer);
}

void Window::setMouseIcon(const Picture* icon) {
    // Pictures are compared by address, not by content.
    if (settings_.mouseIcon == icon) return;
    settings_.mouseIcon = icon;
    windowChanged(WindowProp::MouseIcon);
}

void Window::show() {
    if (!loaded_) return;
    if (!shown_) {
        shown_ = true;
        std::vector<Control*> order;
        for (auto& c : controls_)
            if (c->canTakeFocus() && c->showing() && c->enabled() && c->tabIndex() >= 0) order.push_back(c.get());
        auto first = std::min_element(order.begin(), order.end(),
                                      [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
        focus_ = first == order.end() ? nullptr : *first;
    }
    if (peer_) peer_->show(focus_);
}

void Window::unload() {
    if (!loaded_) return;
    loaded_ = false;
    shown_ = false;
    for (auto& t : timers_) t->stop();
    peer_.reset();
    program_.release(*this);
}

void Window::keyDown(std::int16_t keyCode, std::int16_t shift) {
    program_.deliver([&] {
        if (loaded_) KeyDown(keyCode, shift);
    });
}

void Window::mouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
    program_.deliver([&] {
        if (loaded_) MouseDown(button, shift, x, y);
    });
}

void Window::closedByUser() {
    program_.deliver([&] {
        if (!loaded_) return;
        unload();
        program_.closedByUser();
    });
}

void Window::select(Control& option) {
    for (auto& c : controls_)
        if (c->kind() == ControlKind::OptionButton && c->container() == option.container())
            c->setValue(c.get() == &option);
}

void Window::controlChanged(Control& control, ControlProp prop) {
    if (peer_) peer_->controlChanged(control, prop);
}

void Window::windowChanged(WindowProp prop) {
    if (peer_) peer_->windowChanged(prop);
}

} // namespace toolkit
