#pragma once
// The resolution the windows are laid out at (96 is 100 %). The program
// is aware of each monitor's scale: it starts at the system's resolution,
// and a window that Windows moves to a monitor of another scale is laid
// out again, fonts and pictures included, at that monitor's resolution.
namespace toolkit::win32 {

int layoutDpi();
void setLayoutDpi(int dpi);

// A length of `pixels` at 96 dpi, at the layout resolution.
int scaled(int pixels);

} // namespace toolkit::win32
