#pragma once
// The screen as Qt reports it: the desktop of every monitor together, with
// window places measured from the primary monitor's top-left corner.
#include <QPoint>
#include <QRect>
#include <functional>

#include "toolkit/model/pixels.h"
#include "toolkit/model/screen.h"

class QObject;
class QScreen;

namespace toolkit::qt {

// The whole desktop (every monitor), measured at the primary monitor's
// logical resolution; each window reads it at its own.
class QtScreen final : public Screen {
public:
    double width() const override;
    double height() const override;
    double left() const override;
    double top() const override;
    double dpi() const override;
};

// The resolution of a monitor, as Qt gives it: its logical dots per inch
// and device pixel ratio; the standard one where there is none.
Resolution resolutionOf(const QScreen* screen);

// The rectangle around all monitors, in Qt's logical pixels.
QRect desktopRect();
// The primary monitor's top-left corner, in the same coordinates.
QPoint desktopOrigin();

// Calls `changed` whenever a monitor comes, goes, or changes its size or
// resolution, for as long as `context` lives.
void watchScreens(QObject& context, std::function<void()> changed);

} // namespace toolkit::qt
