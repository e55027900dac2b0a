#pragma once
// The Japanese faces the windows name, and the faces with the same metrics
// that stand in for them where a system lacks them (the IPA fonts).
#include <string_view>

namespace toolkit {

struct FontStandIn {
    std::string_view name; // as the windows ask for it
    std::string_view face; // what draws it where it is missing
};

inline constexpr FontStandIn fontStandIns[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"System", "IPAPGothic"},
};

// A vertical-writing face ("@" name) is drawn as its horizontal face: the
// credits stay readable as plain text.
constexpr std::string_view horizontalFace(std::string_view name) {
    return name.starts_with('@') ? name.substr(1) : name;
}

} // namespace toolkit
