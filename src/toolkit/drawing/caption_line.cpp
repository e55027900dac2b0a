#include "toolkit/drawing/caption_line.h"

#include <algorithm>

namespace toolkit {

LineOrigin placeCaptionLine(const CaptionLine& line, int roomWidth, int roomHeight, Alignment alignment, int indent) {
    const Ink& ink = line.ink;
    const int baseline = std::max(1 - ink.top, std::min(line.ascent, roomHeight - 2 - ink.bottom));
    const int free = roomWidth - line.advance;
    int x = alignment == Alignment::Center ? free / 2 : alignment == Alignment::Right ? free - indent : indent;
    x = std::max(1 - ink.left, std::min(x, roomWidth - 2 - ink.right));
    return {x, baseline};
}

} // namespace toolkit
