#pragma once
#include <vector>

#include "toolkit/layout.h"
#include "toolkit/window.h"

toolkit::WindowSettings form2Settings();
std::vector<toolkit::ControlRow> form2Layout();
