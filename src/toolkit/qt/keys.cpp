#include "toolkit/qt/keys.h"

#include <array>
#include <string_view>
#include <utility>

#include "toolkit/basics.h"

namespace toolkit::qt {

namespace {
std::int16_t codeOfQtKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return static_cast<std::int16_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::int16_t>(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

// The letters of a US keyboard by xkb keycode: the rows Q..P, A..L, Z..M.
char usLetterAt(std::uint32_t keycode) {
    static constexpr std::array<std::pair<std::uint32_t, const char*>, 3> rows{
        {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}}};
    for (const auto& [first, letters] : rows) {
        const std::string_view row(letters);
        if (keycode >= first && keycode < first + row.size()) return row[keycode - first];
    }
    return 0;
}

// A character beyond ASCII (Qt gives such keys their Unicode value; its
// own key names start at 0x01000000): й, ф, た, λ, ...
bool isNonAsciiCharacter(int key) { return key >= 0x80 && key < Qt::Key_Escape; }
} // namespace

std::int16_t keyCodeOf(int qtKey, std::uint32_t xkbKeycode) {
    if (const std::int16_t code = codeOfQtKey(qtKey); code != 0) return code;
    if (!isNonAsciiCharacter(qtKey)) return 0;
    return static_cast<std::int16_t>(usLetterAt(xkbKeycode));
}

std::int16_t keyCodeOf(const QKeyEvent& event) { return keyCodeOf(event.key(), event.nativeScanCode()); }

std::int16_t shiftStateOf(Qt::KeyboardModifiers m) {
    std::int16_t s = 0;
    if (m & Qt::ShiftModifier) s |= ShiftKey;
    if (m & Qt::ControlModifier) s |= CtrlKey;
    if (m & Qt::AltModifier) s |= AltKey;
    return s;
}

} // namespace toolkit::qt
