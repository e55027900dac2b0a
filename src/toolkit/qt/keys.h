#pragma once
// Key codes and shift states as the windows see them.
#include <QKeyEvent>
#include <cstdint>

namespace toolkit::qt {

// A letter key gives its upper-case letter's character code, whatever
// Shift or Caps Lock say; keys the windows have no code for give 0.
// Under a layout whose letters are not Latin (Cyrillic, kana, Greek, ...)
// a letter key gives the Latin letter at its place on a US keyboard.
std::int16_t keyCodeOf(const QKeyEvent& event);
std::int16_t shiftStateOf(Qt::KeyboardModifiers modifiers);

// The same from Qt's key and the key's X/xkb keycode (the evdev code + 8,
// which Qt reports as the native scan code on X11 and Wayland alike).
std::int16_t keyCodeOf(int qtKey, std::uint32_t xkbKeycode);

} // namespace toolkit::qt
