#pragma once
// The Japanese faces the windows name, and the faces with the same metrics
// that stand in for them where a system lacks them (the IPA fonts).
#include <string_view>

namespace toolkit {

struct FontStandIn {
    std::string_view name; // as the windows ask for it
    std::string_view face; // what draws it where it is missing
    // The stand-in's width, in per cent, that keeps captions at their
    // intended widths: IPA P Gothic sets kana about 9 % wider than the face
    // it stands in for.
    int stretch = 100;
};

inline constexpr FontStandIn fontStandIns[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic", 92},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"System", "IPAPGothic"},
};

// A vertical-writing face ("@" name) is drawn as its horizontal face: the
// credits stay readable as plain text.
constexpr std::string_view horizontalFace(std::string_view name) {
    return name.starts_with('@') ? name.substr(1) : name;
}

// How wide the stand-in for the named face is drawn, in per cent.
constexpr int standInStretch(std::string_view name) {
    for (const FontStandIn& s : fontStandIns)
        if (s.name == horizontalFace(name)) return s.stretch;
    return 100;
}

} // namespace toolkit
