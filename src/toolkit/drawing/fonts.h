#pragma once
// Which installed face draws a face the windows name, and how wide. The
// windows name Japanese faces a system may lack; the rule, the same on
// every platform:
//   1. the named face, where it is installed, at its own width;
//   2. else the system's own Japanese face of the same kind (the UI faces
//      of later Windows), at its own width;
//   3. else the IPA face with the same metrics, narrowed as its table row
//      says (IPA P Gothic sets kana about 9 % wider than the face it
//      stands in for, which would push captions out of their boxes);
//   4. else another IPA face that is installed, or any face with the
//      Japanese glyphs, narrowed like the stand-in it replaces;
//   5. else the named face, left to the platform (nothing with the glyphs).
// A missing stand-in is said once on stderr, for every row of the table
// at start, whether or not a window uses it (toolkit/drawing/lettering.h).
#include <array>
#include <string_view>

namespace toolkit {

struct FontStandIn {
    std::string_view name; // as the windows ask for it
    std::string_view face; // the IPA face that draws it where it is missing
    int stretch = 100;     // the stand-in's width, in per cent
    std::array<std::string_view, 3> systemFaces{}; // rule 2, in order; empty names end it
};

inline constexpr FontStandIn fontStandIns[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic", 92, {"Meiryo UI", "Yu Gothic UI", "BIZ UDPGothic"}},
    {"ＭＳ ゴシック", "IPAGothic", 100, {"BIZ UDGothic", "Meiryo", "Yu Gothic"}},
    {"ＭＳ 明朝", "IPAMincho", 100, {"Yu Mincho", "BIZ UDMincho"}},
    {"System", "IPAPGothic", 92},
};

// A vertical-writing face ("@" name) is drawn as its horizontal face: the
// credits stay readable as plain text.
constexpr std::string_view horizontalFace(std::string_view name) {
    return name.starts_with('@') ? name.substr(1) : name;
}

} // namespace toolkit
