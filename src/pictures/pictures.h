#pragma once
#include "toolkit/model/picture.h"
namespace pictures {
const toolkit::Picture& globeIcon();       // program icon, icon of both windows
const toolkit::Picture& airlinerIcon();
const toolkit::Picture& planetBitmap();
const toolkit::Picture& blackSquareIcon();
const toolkit::Picture& shuttleIcon();
}
