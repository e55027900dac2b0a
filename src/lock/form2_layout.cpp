// The lock window as it is created: its settings and its controls in
// creation order.
#include "lock/form2_layout.h"

#include "pictures/pictures.h"

using namespace toolkit;

WindowSettings form2Settings() {
    return {
        .caption = "ミルフェアドーガン",
        .left = 1665, .top = 1530, .width = 7470, .height = 5295,
        .backColor = {0, 0, 0},
        .foreColor = {0, 0, 0},
        .icon = &pictures::globeIcon(),
        .border = BorderStyle::None,
        .state = WindowState::Maximized,
        .showInTaskbar = false,
        .keyPreview = true,
        .mousePointer = MousePointer::Custom,
        .mouseIcon = &pictures::shuttleIcon(),
        .autoRedraw = true,
    };
}

std::vector<ControlRow> form2Layout() {
    return {
        {.name = "Tim3", .kind = ControlKind::Timer, .interval = 10000, .enabled = true},
        {.name = "Pic1", .kind = ControlKind::PictureBox, .left = 6000, .top = 1200, .width = 240, .height = 255,
         .tabIndex = 1, .backColor = Rgb{224, 224, 224}},
        {.name = "Tim2", .kind = ControlKind::Timer, .interval = 25, .enabled = false},
        {.name = "Tim1", .kind = ControlKind::Timer, .interval = 5, .enabled = false},
        {.name = "Img2", .kind = ControlKind::Image, .left = 360, .top = 3720, .width = 480, .height = 480,
         .picture = &pictures::planetBitmap()},
        {.name = "Moimg1", .kind = ControlKind::Image, .left = 1680, .top = 4080, .width = 480, .height = 480,
         .visible = false, .picture = &pictures::blackSquareIcon()},
        {.name = "Moimg2", .kind = ControlKind::Image, .left = 1680, .top = 4800, .width = 480, .height = 480,
         .visible = false, .picture = &pictures::shuttleIcon()},
        {.name = "Optlbl1", .kind = ControlKind::Label, .left = 870, .top = 5040, .width = 75, .height = 180,
         .visible = false, .tabIndex = 0, .backColor = Rgb{0, 0, 0}, .transparent = true,
         .alignment = Alignment::Center, .autoSize = true},
        {.name = "Img1", .kind = ControlKind::Image, .left = 1080, .top = 600, .width = 480, .height = 480,
         .picture = &pictures::airlinerIcon()},
    };
}
