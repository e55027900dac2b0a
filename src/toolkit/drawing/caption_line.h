#pragma once
// Where a label of a fixed size draws its caption's one line. The faces the
// windows name fit their boxes; a stand-in's glyphs may reach further, so
// the line is placed to keep every glyph inside the box, a pixel clear of
// its border: at the face's own ascent below the box's top where that fits,
// higher where it does not (but never so high that the glyphs reach the
// top), and, across, where the alignment puts it, moved in as far as the
// glyphs need. The model draws fixed labels through this rule
// (toolkit/drawing/drawing.h).
#include "toolkit/model/layout.h"

namespace toolkit {

// The glyphs' own extent (their ink), in pixels about the line's origin
// (pen start on the baseline): left and top may be negative; right and
// bottom are the last pixel columns and rows inked.
struct Ink {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left + 1; }
};

struct CaptionLine {
    int ascent = 0;  // the face's ascent, in pixels
    int advance = 0; // how far the line moves the pen
    Ink ink;
};

// The line's origin within the box's inside (its border excluded).
struct LineOrigin {
    int x = 0, baseline = 0;
    friend bool operator==(const LineOrigin&, const LineOrigin&) = default;
};

// `indent`: how far in from the side a left or right aligned line starts.
LineOrigin placeCaptionLine(const CaptionLine& line, int roomWidth, int roomHeight, Alignment alignment, int indent);

// Whether the glyphs fit across the box's inside, a pixel clear each side;
// the model draws a caption that does not narrower until it does.
inline bool captionFitsAcross(const Ink& ink, int roomWidth) { return ink.width() <= roomWidth - 2; }

} // namespace toolkit
