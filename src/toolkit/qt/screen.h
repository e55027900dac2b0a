#pragma once
#include "toolkit/pixels.h"
#include "toolkit/screen.h"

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

} // namespace toolkit::qt
