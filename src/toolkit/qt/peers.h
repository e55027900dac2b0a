#pragma once
// Qt peers: each model window is shown by a top-level FormWidget, each
// control that is a window of its own by a child widget inside its
// container's widget; images are drawn by the form itself.
#include <memory>

#include "toolkit/peer.h"
#include "toolkit/qt/pictures.h"
#include "toolkit/qt/paint.h"

namespace toolkit::qt {

class QtPeerFactory final : public PeerFactory {
public:
    std::unique_ptr<WindowPeer> createPeer(Window& window) override;
    // What every window painted so far.
    const PaintCounts& paintCounts() const { return counts_; }

private:
    PictureCache pictures_;
    PaintCounts counts_;
};

} // namespace toolkit::qt
