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
//
// What the rest of a font means, on every platform alike:
//   - weight: the face's weight, 1 to 1000 (400 normal, 700 bold), as the
//     platform's faces have it, the nearest where a family has fewer;
//   - italic, underline, strikeout: drawn so;
//   - charset: the character set of the font's text (Windows' codes,
//     below). A family counts as installed (rules 1 to 4) only where it
//     has that set's glyphs, and it is asked for with that set. A code
//     not in the list is refused.
#include <array>
#include <string_view>

namespace toolkit {

struct FontStandIn {
    std::string_view name; // as the windows ask for it
    std::string_view face; // the IPA face that draws it where it is missing
    int stretch = 100;     // the stand-in's width, in per cent
    std::array<std::string_view, 3> systemFaces{}; // rule 2, in order; empty names end it
};

// The character sets a font may name.
enum CharacterSet : int {
    AnsiCharset = 0, DefaultCharset = 1, SymbolCharset = 2, MacCharset = 77, ShiftJisCharset = 128,
    HangulCharset = 129, JohabCharset = 130, Gb2312Charset = 134, Big5Charset = 136, GreekCharset = 161,
    TurkishCharset = 162, VietnameseCharset = 163, HebrewCharset = 177, ArabicCharset = 178, BalticCharset = 186,
    RussianCharset = 204, ThaiCharset = 222, EastEuropeCharset = 238, OemCharset = 255,
};
inline constexpr int characterSets[] = {
    AnsiCharset, DefaultCharset, SymbolCharset, MacCharset, ShiftJisCharset, HangulCharset, JohabCharset,
    Gb2312Charset, Big5Charset, GreekCharset, TurkishCharset, VietnameseCharset, HebrewCharset, ArabicCharset,
    BalticCharset, RussianCharset, ThaiCharset, EastEuropeCharset, OemCharset,
};

// The stand-in table's faces are Japanese: their character set.
inline constexpr int standInCharset = ShiftJisCharset;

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
