#pragma once
#include <vector>

#include "toolkit/layout.h"
#include "toolkit/window.h"

toolkit::WindowSettings form1Settings();
std::vector<toolkit::ControlRow> form1Layout();
