#pragma once
// The window as screen readers see it (toolkit/accessible/accessible.h), through
// Active Accessibility: the client area answers from the model, with its
// frames, buttons, options and the labels drawn on its surface as its
// children; the rest of the window is the system's.
#include <windows.h>

#include "toolkit/model/control.h"

namespace toolkit::win32 {

class Win32WindowPeer;

// The answer to WM_GETOBJECT for the peer's top-level window `hwnd`: the
// client area's object for OBJID_CLIENT; 0 (the system's own) otherwise.
LRESULT accessibleObject(Win32WindowPeer& peer, HWND hwnd, WPARAM flags, LPARAM objectId);

// Tells screen readers that a control's property changed.
void announceChange(HWND hwnd, const Window& window, const Control& control, ControlProp prop);

} // namespace toolkit::win32
