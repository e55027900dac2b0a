#include "toolkit/model/program.h"

#include <algorithm>

#include "toolkit/contract/peer.h"

namespace toolkit {

Program::Program(Platform platform) : platform_(std::move(platform)) {
    platform_.clock.onFrame = [this] { present(); };
}

Program::~Program() {
    platform_.onRetire = nullptr; // the windows go together, below
    platform_.clock.onFrame = nullptr;
    ++depth_;
    while (!windows_.empty()) windows_.back().second->unload();
    retired_.clear();
}

std::uint64_t Program::adopt(std::unique_ptr<Window> window) {
    Window& w = *window;
    const std::uint64_t id = nextId_++;
    windows_.emplace_back(id, std::move(window));
    if (platform_.peers) w.attach(platform_.peers->createPeer(w));
    w.startTimers();
    return id;
}

Window* Program::find(std::uint64_t id) const {
    for (auto& [wid, w] : windows_)
        if (wid == id) return w.get();
    return nullptr;
}

void Program::retire(Window& window) {
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](auto& e) { return e.second.get() == &window; });
    if (it == windows_.end()) return;
    retired_.push_back(std::move(it->second));
    windows_.erase(it);
    if (platform_.onRetire) platform_.onRetire();
    else if (depth_ == 0) disposeRetired();
}

void Program::disposeRetired() {
    auto going = std::move(retired_);
    retired_.clear();
}

void Program::closedByUser() {
    // A window closed through its border leaves the program running only
    // while some other window is on screen; a window that exists but was
    // never shown must not keep an invisible process alive.
    if (std::none_of(windows_.begin(), windows_.end(), [](auto& e) { return e.second->shown(); })) end();
}

void Program::present() {
    for (auto& [id, w] : windows_) w->present();
}

void Program::fail(std::exception_ptr error) noexcept {
    // The first failure is the one to tell.
    if (failure_.empty()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            failure_ = e.what();
        } catch (...) {
        }
        if (failure_.empty()) failure_ = "unknown error";
    }
    try {
        end();
    } catch (...) {
        ended_ = true; // a window that fails to go still takes no event
    }
}

void Program::end() {
    if (ended_) return;
    ended_ = true;
    while (!windows_.empty()) windows_.back().second->unload();
    if (platform_.onEnd) platform_.onEnd();
}

} // namespace toolkit
