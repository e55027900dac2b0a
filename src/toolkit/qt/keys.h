#pragma once
// Key codes and shift states as the windows see them.
#include <QKeyEvent>
#include <cstdint>

namespace toolkit::qt {

// A letter key gives its upper-case letter's character code, whatever
// Shift or Caps Lock say; keys the windows have no code for give 0.
std::int16_t keyCodeOf(const QKeyEvent& event);
std::int16_t shiftStateOf(Qt::KeyboardModifiers modifiers);

} // namespace toolkit::qt
