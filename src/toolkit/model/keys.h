#pragma once
// The toolkit's keyboard: key codes, shift state bits, and where a key
// lies on the keyboard.
//
// A key code is the number a window's KeyDown receives. A letter key gives
// its upper-case letter's character code ('A' to 'Z') and a digit key its
// digit's ('0' to '9'), whatever Shift or Caps Lock say; the keys the
// toolkit names below give their own codes; any other key gives 0 or a
// code of the platform's own above 127. The numbers are those of the
// Windows virtual keys, so the Win32 peer hands them over as they come.
#include <cstdint>

namespace toolkit {

namespace Key {
inline constexpr std::int16_t Backspace = 8, Tab = 9, Enter = 13, Shift = 16, Ctrl = 17, Alt = 18, Escape = 27,
                              Space = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38,
                              Right = 39, Down = 40, Insert = 45, Delete = 46, F1 = 112, F24 = 135;
} // namespace Key

// The shift state that comes with a key or mouse press.
enum ShiftMask : std::int16_t { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

// Where a key lies: its scan code on a PC keyboard (set 1, as Windows
// reports it; Linux's evdev numbers the main block the same). 0: unknown.
using KeyPlace = std::uint16_t;

// The Latin letter at a place on a US keyboard, or 0 if no letter lies there.
char usLetterAt(KeyPlace place);

// The key code a window sees for a key the peer reports as `key` at
// `place`. A key at a letter's place on a US keyboard that is no letter
// key (it types a Cyrillic or Greek letter, kana, punctuation, or an input
// method holds it) counts as that letter, so letter keys work under every
// layout; a layout that puts Latin letters elsewhere (AZERTY) keeps them.
std::int16_t keyCodeOf(std::int16_t key, KeyPlace place);

} // namespace toolkit
