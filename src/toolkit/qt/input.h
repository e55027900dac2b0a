#pragma once
// Qt's input in the toolkit's terms (toolkit/keys.h): the peer's event
// filter (QtWindowPeer, input.cpp) hands it to the model.
#include <QKeyEvent>
#include <cstdint>

#include "toolkit/keys.h"

namespace toolkit::qt {

// The toolkit's key code for Qt's key; 0 for keys it has none for (Qt
// gives a character key its character: й, ;, λ, ...).
std::int16_t keyOf(int qtKey);
// Where the key lies, from its X/xkb keycode (the evdev code + 8, which
// Qt reports as the native scan code on X11 and Wayland alike).
KeyPlace placeOf(std::uint32_t xkbKeycode);
std::int16_t shiftStateOf(Qt::KeyboardModifiers modifiers);

} // namespace toolkit::qt
