#pragma once
// The Qt side of program start.

namespace toolkit::qt {

// The look and fonts every window of the program is drawn with; call once
// the application object exists.
void setUpApplication();

} // namespace toolkit::qt
