#pragma once
// One row of a window's layout table: a control as it is created.
// Rows are listed in creation order; fields left out keep their defaults.
#include <optional>
#include <string>

#include "toolkit/model/basics.h"
#include "toolkit/model/picture.h"

namespace toolkit {

enum class ControlKind { Frame, Label, CommandButton, OptionButton, Image, PictureBox, Timer };
enum class Alignment { Left, Right, Center };

struct ControlRow {
    const char* name;
    ControlKind kind;
    int index = -1;                  // member of a control group when >= 0
    const char* container = nullptr; // a frame's name; nullptr is the client area
    float left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    int tabIndex = -1;
    std::string caption;
    // What a screen reader calls the control when its caption says
    // nothing (a frame without one, a picture); pictures without it are
    // not told.
    std::string readerName;
    std::optional<Rgb> backColor, foreColor;
    std::optional<Font> font;
    bool transparent = false;        // background not painted
    bool singleBorder = false;
    Alignment alignment = Alignment::Left;
    bool autoSize = false;
    const Picture* picture = nullptr;
    int interval = 0;                // timers
    bool enabled = true;
};

} // namespace toolkit
