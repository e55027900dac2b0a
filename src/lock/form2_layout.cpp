// The lock window's own settings.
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
        // Its surface persists without a setting: every window is drawn
        // from its model, whenever the screen needs it.
    };
}
