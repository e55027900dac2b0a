#pragma once
// The desktop as the windows see it: every monitor together, with window
// places measured from the primary monitor's top-left corner.
#include <QPoint>
#include <QRect>
#include <functional>

class QObject;
class QWidget;

namespace toolkit::qt {

// The rectangle around all monitors, in Qt's logical pixels.
QRect desktopRect();
// The primary monitor's top-left corner, in the same coordinates.
QPoint desktopOrigin();

// Calls `changed` whenever a monitor comes, goes, or changes its size,
// for as long as `context` lives.
void watchScreens(QObject& context, std::function<void()> changed);

// A full-screen window spans every monitor, not only the one it is on:
// tells the window manager so, where there is one, and fits the window to
// the desktop's device pixels exactly, which logical pixels cannot always
// express at fractional scales.
void spanAllMonitors(QWidget& window);

} // namespace toolkit::qt
