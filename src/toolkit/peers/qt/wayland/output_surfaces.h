#pragma once
// Where a full-screen window fills one output only (Wayland lets no
// program place a window across outputs), the other outputs get surfaces
// of their own in the window's background colour.
class QWidget;

namespace toolkit::qt {

// Covers every output but the window's own, and keeps doing so as outputs
// come and go, for as long as the window lives.
void coverOtherOutputs(QWidget& window);

// Draws the window whole again after each state the compositor may have
// given it, so that every state is shown with a whole buffer of its own.
void drawAfterEachConfigure(QWidget& surface);

} // namespace toolkit::qt
