#include "toolkit/model/window.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "toolkit/contract/peer.h"
#include "toolkit/model/program.h"

namespace toolkit {

Window::Window(Program& program, const WindowSettings& settings) : program_(program), settings_(settings) {}

Control& Window::add(const ControlRow& row, Control* container) {
    Control& c = *controls_.emplace_back(std::make_unique<Control>(*this, row, container));
    if (c.windowless() && !container) {
        // The images before the labels, each kind in creation order.
        auto firstLabel = std::find_if(surface_.begin(), surface_.end(),
                                       [](const Control* s) { return s->kind() == ControlKind::Label; });
        surface_.insert(c.kind() == ControlKind::Image ? firstLabel : surface_.end(), &c);
    }
    return c;
}

Timer& Window::addTimer(const ControlRow& row) {
    return *timers_.emplace_back(std::make_unique<Timer>(*this, row.name, row.interval, row.enabled));
}

Window::~Window() {
    for (auto& t : timers_) t->stop();
}

Area Window::clientArea() const {
    if (maximized()) return screenArea();
    return {settings_.left, settings_.top, settings_.width, settings_.height};
}

Area Window::screenArea() const {
    const Screen& s = program_.screen();
    if (s.dpi() == resolution_.dpi()) return {s.left(), s.top(), s.width(), s.height()};
    // Twips of the screen's resolution to twips of the window's.
    const double ratio = s.dpi() / resolution_.dpi();
    return {s.left() * ratio, s.top() * ratio, s.width() * ratio, s.height() * ratio};
}

void Window::startTimers() {
    for (auto& t : timers_) t->start();
}

// The peer was made at the standard resolution; a window whose monitor
// has another is laid out again at it before anything shows.
void Window::attach(std::unique_ptr<WindowPeer> peer) {
    peer_ = std::move(peer);
    if (!peer_) return;
    const Resolution made = std::exchange(resolution_, peer_->monitorResolution());
    if (resolution_ == made) {
        for (auto& c : controls_) fitCaption(*c);
    } else {
        layOutAgain();
    }
}

void Window::layOutAgain() {
    for (auto& c : controls_) fitCaption(*c);
    if (peer_) peer_->resolutionChanged();
}

void Window::fitCaption(Control& label) {
    if (!peer_ || !label.autoSize() || label.kind() != ControlKind::Label) return;
    Lettering* lettering = peer_->lettering();
    if (!lettering) return;
    const Resolution& screen = resolution_;
    const std::optional<PixelSize> extent = lettering->extent(label.font(), screen, label.caption());
    // A single border takes a pixel on each side.
    const int border = label.singleBorder() ? 2 : 0;
    label.setWidth(static_cast<float>(screen.toTwips(extent->width + border)));
    label.setHeight(static_cast<float>(screen.toTwips(extent->height + border)));
}

void Window::setMousePointer(MousePointer p) {
    if (settings_.mousePointer == p) return;
    settings_.mousePointer = p;
    cursorChanged();
}

void Window::setMouseIcon(const Picture* icon) {
    if (settings_.mouseIcon == icon) return;
    settings_.mouseIcon = icon;
    cursorChanged();
}

std::vector<Control*> Window::tabOrder() const {
    std::vector<Control*> order;
    for (auto& c : controls_)
        if (c->canTakeFocus() && c->showing() && c->enabled() && c->tabIndex() >= 0) order.push_back(c.get());
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    return order;
}

void Window::show() {
    if (!loaded_) return;
    if (!shown_) {
        shown_ = true;
        const auto order = tabOrder();
        focus_ = order.empty() ? nullptr : order.front();
        // The window's first frame shows its pictures where they are now,
        // not where the last frame of the hidden window left them.
        present();
    }
    if (peer_) peer_->show(focus_);
}

void Window::unload() {
    if (!loaded_) return;
    loaded_ = false;
    shown_ = false;
    pressedImage_ = nullptr;
    held_.clear();
    for (auto& t : timers_) t->stop();
    if (peer_) peer_->hide();
    program_.retire(*this);
}

void Window::keyPressed(std::int16_t key, std::int16_t shift, KeyPlace place) {
    const std::int16_t code = keyCodeOf(key, place);
    program_.deliver([&] {
        if (!loaded_) return;
        if (code == Key::Tab && !(shift & (CtrlKey | AltKey)) && !tabOrder().empty()) return tab(shift & ShiftKey);
        if (settings_.keyPreview || !focus_) KeyDown(code, shift);
        // KeyDown may have unloaded the window or moved the focus.
        if (loaded_ && focus_) answerKey(*focus_, code);
    });
}

bool Window::answerKey(Control& focus, std::int16_t code) {
    const bool button = focus.kind() == ControlKind::CommandButton;
    const bool option = focus.kind() == ControlKind::OptionButton;
    if ((code == Key::Space && (button || option)) || (code == Key::Enter && button)) {
        focus.click();
        return true;
    }
    if (!option) return false;
    switch (code) {
    case Key::Left:
    case Key::Up: arrow(focus, true); return true;
    case Key::Right:
    case Key::Down: arrow(focus, false); return true;
    default: return false;
    }
}

void Window::arrow(Control& option, bool backward) {
    std::vector<Control*> group;
    for (Control* c : tabOrder())
        if (c->kind() == ControlKind::OptionButton && c->container() == option.container()) group.push_back(c);
    auto at = std::find(group.begin(), group.end(), &option);
    if (group.size() < 2 || at == group.end()) return;
    const std::size_t i = static_cast<std::size_t>(at - group.begin());
    Control* to = group[(i + (backward ? group.size() - 1 : 1)) % group.size()];
    moveFocus(to);
    to->click();
}

void Window::tab(bool backward) {
    const auto order = tabOrder();
    auto at = std::find(order.begin(), order.end(), focus_);
    std::size_t i = at == order.end() ? (backward ? order.size() - 1 : 0)
                    : backward        ? (at - order.begin() + order.size() - 1) % order.size()
                                      : (at - order.begin() + 1) % order.size();
    moveFocus(order[i]);
}

void Window::focusTaken(Control& control) {
    if (loaded_ && &control.window() == this && control.canTakeFocus() && control.showing() && control.enabled())
        focus_ = &control;
}

void Window::moveFocus(Control* to) {
    focus_ = to;
    if (peer_) peer_->focusChanged(focus_);
}

void Window::keepFocusReachable() {
    if (!focus_ || (focus_->showing() && focus_->enabled())) return;
    // The next control after it in tab order, round to the first; none
    // left: the window itself keeps the focus.
    const auto order = tabOrder();
    const int from = focus_->tabIndex();
    auto next = std::find_if(order.begin(), order.end(), [from](Control* c) { return c->tabIndex() > from; });
    moveFocus(next != order.end() ? *next : order.empty() ? nullptr : order.front());
}

std::optional<Area> Window::shownArea(const Control& c) const {
    if (c.kind() == ControlKind::Image && presentation_.presented()) return presentation_.shown(c);
    if (!c.showing()) return std::nullopt;
    return c.area();
}

Control* Window::controlAt(float x, float y) const { return controlAt(x, y, program_.clock().eventTime()); }

Control* Window::controlAt(float x, float y, Nanoseconds seenAt) const { return controlAt(x, y, PressTime{.made = seenAt}); }

Control* Window::controlAt(float x, float y, PressTime press) const {
    auto image = [this](const Control* c) { return c->kind() == ControlKind::Image && presentation_.presented(); };
    for (auto it = surface_.end(); it != surface_.begin();) {
        --it;
        if (image(*it)) {
            // The images lying together here are judged as the frames showed them.
            auto bottom = it;
            while (bottom != surface_.begin() && image(*(bottom - 1))) --bottom;
            const std::span<Control* const> run(bottom, it + 1);
            if (Control* on = presentation_.imageAt(run, x, y, press, screen_)) return on;
            it = bottom;
            continue;
        }
        const std::optional<Area> seen = shownArea(**it);
        if (seen && seen->contains(x, y)) return *it;
    }
    return nullptr;
}

void Window::mousePressed(std::int16_t button, std::int16_t shift, float x, float y) {
    mousePressed(button, shift, x, y, PressTime{.made = program_.clock().time()});
}

void Window::mousePressed(std::int16_t button, std::int16_t shift, float x, float y, PressTime made) {
    mousePressed(button, shift, x, y, made, program_.clock().time());
}

void Window::mousePressed(std::int16_t button, std::int16_t shift, float x, float y, PressTime made,
                          Nanoseconds heard) {
    if (!held_.empty() || !presentation_.settled(made, heard, program_.clock().time())) {
        held_.push_back({true, button, shift, x, y, made, heard});
        return;
    }
    program_.deliver([&] {
        if (!loaded_) return;
        if (Control* on = controlAt(x, y, made)) {
            if (on->kind() == ControlKind::Image && button == LeftButton) pressedImage_ = on;
            return;
        }
        MouseDown(button, shift, x, y);
    });
}

void Window::mouseReleased(std::int16_t button, float x, float y) {
    if (!held_.empty()) {
        held_.push_back({false, button, 0, x, y, {}});
        return;
    }
    if (button != LeftButton || !pressedImage_) return;
    Control* image = pressedImage_;
    pressedImage_ = nullptr;
    image->click();
}

FrameId Window::frameAwaited(SurfaceId surface) { return presentation_.awaited(surface, program_.clock().time()); }

void Window::framePresented(SurfaceId surface, FrameId frame, Nanoseconds at) {
    presentation_.told().presented(surface, frame, at);
    judgeHeld();
}

void Window::frameDiscarded(SurfaceId surface, FrameId frame) {
    presentation_.told().discarded(surface, frame, program_.clock().time());
    judgeHeld();
}

void Window::judgeHeld() {
    std::size_t done = 0;
    const Nanoseconds now = program_.clock().time();
    while (done < held_.size() && (!held_[done].press || presentation_.settled(held_[done].made, held_[done].heard, now))) ++done;
    if (done == 0) return;
    const std::vector<HeldInput> ready(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(done));
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(done));
    const bool more = !held_.empty();
    std::vector<HeldInput> later;
    if (more) later.swap(held_); // what waits still comes after these
    for (const HeldInput& h : ready) {
        if (h.press)
            mousePressed(h.button, h.shift, h.x, h.y, h.made, h.heard);
        else
            mouseReleased(h.button, h.x, h.y);
        if (!loaded_) return;
    }
    held_.insert(held_.end(), later.begin(), later.end());
}

void Window::closeRequested() {
    program_.deliver([&] {
        if (!loaded_ || settings_.border == BorderStyle::None) return;
        unload();
        program_.closedByUser();
    });
}

void Window::minimized() {
    program_.deliver([&] {
        if (loaded_ && shown_ && maximized() && peer_) peer_->show(focus_);
    });
}

void Window::screenChanged() {
    program_.deliver([&] {
        if (!loaded_) return;
        // Text may take another size at the screen's new resolution.
        for (auto& c : controls_) fitCaption(*c);
        if (maximized() && peer_) peer_->placementChanged();
    });
}

void Window::resolutionChanged(const Resolution& now) {
    program_.deliver([&] {
        if (!loaded_ || now == resolution_) return;
        resolution_ = now;
        layOutAgain();
    });
}

void Window::select(Control& option) {
    for (auto& c : controls_)
        if (c->kind() == ControlKind::OptionButton && c->container() == option.container())
            c->setValue(c.get() == &option);
}

void Window::controlChanged(Control& control, ControlProp prop) {
    if (!loaded_) return;
    if (peer_) peer_->controlChanged(control, prop);
    if (prop == ControlProp::Caption || prop == ControlProp::Font) fitCaption(control);
    if (prop == ControlProp::Visible || prop == ControlProp::Enabled) keepFocusReachable();
}

void Window::present() {
    if (!loaded_) return;
    judgeHeld();
    if (!loaded_ || (peer_ && !peer_->takesFrame())) return;
    const std::span<const Area> region = presentation_.collect(*this, program_.clock().time());
    if (peer_ && !region.empty()) peer_->present(region);
}

void Window::cursorChanged() {
    if (peer_ && loaded_) peer_->cursorChanged();
}

} // namespace toolkit
