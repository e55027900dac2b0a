#pragma once
// Qt peers: each model window is shown by a top-level QWidget, each
// control by a child widget inside its container's widget.
#include <memory>

#include "toolkit/peer.h"
#include "toolkit/qt/pictures.h"

namespace toolkit::qt {

class QtPeerFactory final : public PeerFactory {
public:
    std::unique_ptr<WindowPeer> createPeer(Window& window) override;

private:
    PictureCache pictures_;
};

} // namespace toolkit::qt
