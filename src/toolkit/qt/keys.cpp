/*
 * Translates Qt's key codes, native key codes and modifier flags into the toolkit's own numbers.
 * The functions are independent and keep no state; what has no counterpart gives 0 or is left out.
 */
#include "toolkit/qt/keys.h"

namespace toolkit::qt {

// Qt's codes for A to Z and 0 to 9 are their ASCII characters, so they pass unchanged. Function
// keys keep their distance from F1: F5 gives Key::F1 + 4.
std::int16_t keyOf(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return static_cast<std::int16_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::int16_t>(Key::F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return Key::Backspace;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; the code alone no longer tells the two apart.
    case Qt::Key_Backtab: return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Shift: return Key::Shift;
    case Qt::Key_Control: return Key::Ctrl;
    case Qt::Key_Alt: return Key::Alt;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_End: return Key::End;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Insert: return Key::Insert;
    case Qt::Key_Delete: return Key::Delete;
    default: return 0;
    }
}

KeyPlace placeOf(std::uint32_t xkbKeycode) {
    // evdev numbers the keys of the main block (up to F12, code 88) as the
    // PC's scan codes; beyond it they differ.
    const std::uint32_t evdev = xkbKeycode - 8;
    // Keycode 9 gives 1 and 96 gives 88, while 97 gives 0. The test for more than 8 is needed
    // because the unsigned subtraction wraps below that.
    return xkbKeycode > 8 && evdev <= 88 ? static_cast<KeyPlace>(evdev) : 0;
}

// Flags are combined, so Ctrl+Shift gives CtrlKey | ShiftKey; other modifiers, such as Meta, are
// dropped.
std::int16_t shiftStateOf(Qt::KeyboardModifiers m) {
    std::int16_t s = 0;
    if (m & Qt::ShiftModifier) s |= ShiftKey;
    if (m & Qt::ControlModifier) s |= CtrlKey;
    if (m & Qt::AltModifier) s |= AltKey;
    return s;
}

} // namespace toolkit::qt
