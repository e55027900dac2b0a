#pragma once
// The lock window's own settings; its controls' rows are Form2's members
// (form2.h).
#include "toolkit/model/window.h"

toolkit::WindowSettings form2Settings();
