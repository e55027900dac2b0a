#pragma once
// The window as screen readers see it (toolkit/accessible/accessible.h), through
// Active Accessibility: the client area answers from the model, with its
// frames, buttons, options and the labels drawn on its surface as its
// children; the rest of the window is the system's.
#include <windows.h>

#include "toolkit/model/control.h"

namespace toolkit::win32 {

class Win32WindowPeer;

// The answer to WM_GETOBJECT for the peer's top-level window `hwnd`
// (`control` none) or a control's own window: for OBJID_CLIENT the client
// area's object or the control's, as the client area's tree has it; 0 (the
// system's own) otherwise, and for a control a screen reader is not told of.
LRESULT accessibleObject(Win32WindowPeer& peer, HWND hwnd, const Control* control, WPARAM flags, LPARAM objectId);

// Tells screen readers that a control's property changed.
void announceChange(HWND hwnd, const Window& window, const Control& control, ControlProp prop);

} // namespace toolkit::win32
