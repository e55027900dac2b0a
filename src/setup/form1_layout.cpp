// The set-up window as it is created: its settings and its controls in
// creation order.
#include "setup/form1_layout.h"

#include <string>

#include "lock/form2.h"
#include "pictures/pictures.h"

using namespace toolkit;

namespace {
const Rgb green{192, 255, 192};
const Rgb pink{255, 192, 255};
const Rgb magenta{255, 0, 255};
const Font gothic{.name = "ＭＳ Ｐゴシック", .size = 9.75f};
const Font verticalGothic{.name = "@ＭＳ Ｐゴシック", .size = 9.75f};
const Font mincho{.name = "ＭＳ 明朝", .size = 9.75f};
const Font systemFont{.name = "System", .size = 13.5f};
} // namespace

WindowSettings form1Settings() {
    return {
        .caption = "ミルフェアドーガン",
        .left = 1125, .top = 2070, .width = 7020, .height = 3285,
        .backColor = green,
        .icon = &pictures::globeIcon(),
        .font = {.name = "ＭＳ Ｐゴシック", .size = 14.25f},
    };
}

std::vector<ControlRow> form1Layout() {
    const std::string keyOption = std::string("[ ") + Form2::ReleaseLetter + "] キーで解除";
    return {
        {.name = "Frame2", .kind = ControlKind::Frame, .left = 120, .top = 1800, .width = 1215, .height = 1215,
         .tabIndex = 8, .backColor = green, .foreColor = Rgb{255, 128, 255}},
        {.name = "Okcmd1", .kind = ControlKind::CommandButton, .container = "Frame2", .left = 120, .top = 720,
         .width = 975, .height = 375, .visible = false, .tabIndex = 10, .caption = "OK"},
        {.name = "Selcmd1", .kind = ControlKind::CommandButton, .container = "Frame2", .left = 120, .top = 240,
         .width = 975, .height = 375, .tabIndex = 9, .caption = "Select"},
        {.name = "Tim2", .kind = ControlKind::Timer, .interval = 300, .enabled = false},
        {.name = "Tim1", .kind = ControlKind::Timer, .interval = 50, .enabled = true},
        {.name = "Frame1", .kind = ControlKind::Frame, .left = 1440, .top = 1800, .width = 1935, .height = 1455,
         .visible = false, .tabIndex = 0, .backColor = green, .font = systemFont},
        {.name = "Opt1", .kind = ControlKind::OptionButton, .index = 1, .container = "Frame1", .left = 120,
         .top = 840, .width = 1695, .height = 375, .tabIndex = 2, .caption = "クリックのみ", .backColor = pink,
         .font = gothic},
        {.name = "Opt1", .kind = ControlKind::OptionButton, .index = 0, .container = "Frame1", .left = 120,
         .top = 360, .width = 1695, .height = 375, .tabIndex = 1, .caption = keyOption, .backColor = pink,
         .font = gothic},
        {.name = "Titlbl1", .kind = ControlKind::Label, .left = 120, .top = 240, .width = 2025, .height = 285,
         .tabIndex = 7, .caption = "ミルフェアドーガン", .transparent = true, .autoSize = true},
        {.name = "Timlbl1", .kind = ControlKind::Label, .left = 6600, .top = 120, .width = 375, .height = 375,
         .visible = false, .tabIndex = 6},
        {.name = "Label3", .kind = ControlKind::Label, .left = 5880, .top = 3000, .width = 495, .height = 255,
         .tabIndex = 5, .caption = "Vek...", .backColor = pink, .foreColor = magenta, .font = verticalGothic,
         .transparent = true, .singleBorder = true},
        {.name = "Label2", .kind = ControlKind::Label, .left = 5400, .top = 2640, .width = 375, .height = 255,
         .tabIndex = 4, .caption = "By", .backColor = pink, .foreColor = magenta, .font = verticalGothic,
         .transparent = true, .singleBorder = true},
        {.name = "Label1", .kind = ControlKind::Label, .left = 4080, .top = 2160, .width = 1335, .height = 375,
         .tabIndex = 3, .caption = "Programing", .backColor = pink, .foreColor = magenta, .font = mincho,
         .transparent = true, .singleBorder = true, .alignment = Alignment::Center},
    };
}
