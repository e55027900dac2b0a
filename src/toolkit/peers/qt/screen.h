#pragma once
// The screen as Qt reports it: the desktop of every monitor together, with
// window places measured from the primary monitor's top-left corner.
#include <QPoint>
#include <QRect>
#include <functional>

#include "toolkit/drawing/pixels.h"
#include "toolkit/model/screen.h"

class QObject;

namespace toolkit::qt {

// The whole desktop (every monitor), converted at the primary monitor's
// logical resolution.
class QtScreen final : public Screen {
public:
    double width() const override;
    double height() const override;
    double left() const override;
    double top() const override;
};

// The resolution every window is drawn at: the primary monitor's logical
// one.
Resolution resolution();

// The rectangle around all monitors, in Qt's logical pixels.
QRect desktopRect();
// The primary monitor's top-left corner, in the same coordinates.
QPoint desktopOrigin();

// Calls `changed` whenever a monitor comes, goes, or changes its size,
// for as long as `context` lives.
void watchScreens(QObject& context, std::function<void()> changed);

} // namespace toolkit::qt
