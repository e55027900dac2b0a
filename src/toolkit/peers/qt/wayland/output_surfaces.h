#pragma once
// Where a full-screen window fills one output only (Wayland lets no
// program place a window across outputs), the other outputs get surfaces
// of their own in the window's background colour.
#include <QPoint>
#include <vector>

#include "toolkit/peers/qt/wayland/wayland_layers.h"

class QObject;
class QWidget;
class QWindow;

namespace toolkit {
class Program;
}

namespace toolkit::qt {

// Covers every output but the window's own, and keeps doing so as outputs
// come and go, for as long as the window lives.
void coverOtherOutputs(QWidget& window, Program& program);

// What covers the window's other outputs (coverOtherOutputs); none
// before that or where it does not.
QObject* coverOf(QWidget& window);
// The surfaces that show the window, its own first, each with the part of
// the window it shows, from its cover (coverOf) into `parts`; none
// without a cover.
void coverParts(const QObject* cover, std::vector<CoverPart>& parts);
// The surface the press in hand was made on: another output's while it
// is handed on to the window, else the window's own.
QWindow* surfacePressed(QWidget& window);
// Where the window's own surface lies in the window, in its pixels: its
// output's corner where it shows that output's part only.
QPoint ownPartOffset(QWidget& window);

// Draws the window whole again after each state the compositor may have
// given it, so that every state is shown with a whole buffer of its own,
// when timing::RedrawsAfterConfigure says, woken by the program's clock.
void drawAfterEachConfigure(QWidget& surface, Program& program);

} // namespace toolkit::qt
