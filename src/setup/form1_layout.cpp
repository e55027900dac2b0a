// The set-up window's own settings.
#include "setup/form1_layout.h"

#include "pictures/pictures.h"

using namespace toolkit;

// The settings are returned by value, but `icon` points at the one globe picture, which lives for
// the whole run.
WindowSettings form1Settings() {
    return {
        .caption = "ミルフェアドーガン",
        .left = 1125, .top = 2070, .width = 7020, .height = 3285,
        .backColor = form1_look::green,
        .icon = &pictures::globeIcon(),
        .font = {.name = "ＭＳ Ｐゴシック", .size = 14.25f},
    };
}
