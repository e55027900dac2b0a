#pragma once
// The set-up window as it is created: its settings, and the colours and
// fonts of its controls, whose rows are Form1's members (form1.h).
#include "toolkit/model/basics.h"
#include "toolkit/model/window.h"

toolkit::WindowSettings form1Settings();

namespace form1_look {
inline constexpr toolkit::Rgb green{192, 255, 192};
inline constexpr toolkit::Rgb pink{255, 192, 255};
inline constexpr toolkit::Rgb magenta{255, 0, 255};
inline const toolkit::Font gothic{.name = "ＭＳ Ｐゴシック", .size = 9.75f};
inline const toolkit::Font verticalGothic{.name = "@ＭＳ Ｐゴシック", .size = 9.75f};
inline const toolkit::Font mincho{.name = "ＭＳ 明朝", .size = 9.75f};
inline const toolkit::Font systemFont{.name = "System", .size = 13.5f};
} // namespace form1_look
