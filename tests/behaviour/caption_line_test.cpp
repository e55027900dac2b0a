// Where a fixed-size label draws its caption's line: every glyph inside the
// box, a pixel clear of its border, at the face's ascent where that fits.
// The metrics are those of the credits at 96 dpi in the stand-in face
// (ascent 11 for a 13-pixel face; "By" inks 10 above the baseline to 2
// below it) and in made-up faces that reach further.
#include <gtest/gtest.h>

#include "toolkit/drawing/caption_line.h"

using namespace toolkit;

namespace {

struct Case {
    const char* what;
    CaptionLine line;
    int roomWidth, roomHeight;
    Alignment alignment;
    int indent;
    LineOrigin expected;
};

const Case cases[] = {
    {"room for the face's ascent", {11, 13, {1, -10, 13, 1}}, 23, 15, Alignment::Left, 3, {3, 11}},
    {"'By': its descender just fits a pixel clear", {11, 13, {1, -10, 13, 2}}, 23, 15, Alignment::Left, 3, {3, 11}},
    {"a longer descender raises the line", {11, 13, {1, -8, 13, 4}}, 23, 15, Alignment::Left, 3, {3, 9}},
    {"never so high that the top is cut", {11, 13, {1, -12, 13, 6}}, 23, 15, Alignment::Left, 3, {3, 13}},
    {"'Vek...' narrowed: the last dot moves the line in", {11, 28, {-1, -10, 27, -1}}, 31, 15, Alignment::Left, 3, {2, 11}},
    {"a glyph left of the pen moves it right", {11, 10, {-3, -10, 9, 0}}, 31, 15, Alignment::Left, 0, {4, 11}},
    {"centred", {11, 65, {0, -10, 65, 2}}, 87, 23, Alignment::Center, 3, {11, 11}},
    {"right aligned", {11, 20, {0, -10, 19, 2}}, 40, 15, Alignment::Right, 3, {17, 11}},
};

TEST(CaptionLine, KeepsEveryGlyphInsideTheBox) {
    for (const Case& c : cases) {
        const LineOrigin at = placeCaptionLine(c.line, c.roomWidth, c.roomHeight, c.alignment, c.indent);
        EXPECT_EQ(at, c.expected) << c.what << ": got " << at.x << ", " << at.baseline;
        // Whatever fits is inside, a pixel clear of the border.
        const Ink& ink = c.line.ink;
        if (ink.width() <= c.roomWidth - 2) {
            EXPECT_GE(at.x + ink.left, 1) << c.what;
            EXPECT_LE(at.x + ink.right, c.roomWidth - 2) << c.what;
        }
        if (ink.bottom - ink.top + 1 <= c.roomHeight - 2) {
            EXPECT_GE(at.baseline + ink.top, 1) << c.what;
            EXPECT_LE(at.baseline + ink.bottom, c.roomHeight - 2) << c.what;
        }
    }
}

TEST(CaptionLine, TooWideACaptionIsToBeNarrowed) {
    EXPECT_FALSE(captionFitsAcross({-1, -10, 29, -1}, 31)) << "'Vek...' in the stand-in's own width";
    EXPECT_TRUE(captionFitsAcross({-1, -10, 27, -1}, 31)) << "'Vek...' narrowed";
}

} // namespace
