#pragma once
// A peer that shows nothing: tests derive from it and watch only the calls
// they are about.
#include "toolkit/contract/peer.h"

struct QuietPeer : toolkit::WindowPeer {
    void cursorChanged() override {}
    void placementChanged() override {}
    void controlChanged(toolkit::Control&, toolkit::ControlProp) override {}
    void show(toolkit::Control*) override {}
    void hide() override {}
    void focusChanged(toolkit::Control*) override {}
    void present(std::span<const toolkit::Area>) override {}
    // Drawn at 96 dpi, and measuring no text: auto-sized labels keep their size.
    toolkit::Resolution monitorResolution() const override { return toolkit::Resolution(96); }
    void resolutionChanged() override {}
    bool takesFrame() override { return true; }
    toolkit::Lettering* lettering() override { return nullptr; }
};
