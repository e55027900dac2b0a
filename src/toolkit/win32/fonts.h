#pragma once
// Text and fonts: the model's text in the W functions' UTF-16, and fonts
// as the windows ask for them, made once and kept for the run.
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "toolkit/basics.h"

using HFONT = struct HFONT__*;

namespace toolkit::win32 {

std::wstring wide(const std::string& utf8);

// The face to draw a named face in, and whether to narrow it.
struct FaceChoice {
    std::wstring face;
    bool narrow = false; // a stand-in set wider than the face it stands for
    bool found = true;   // false: none of the faces is installed
};

// The named face where the system has it (Japanese Windows, or Windows
// with the Japanese supplemental fonts), else Windows' own Japanese face
// of the same kind, else the IPA face that stands in for it.
FaceChoice faceFor(const std::string& name, int charset);

class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    HFONT get(const Font& font);

private:
    using Key = std::tuple<std::string, float, int, int, bool, bool, bool, int>; // ..., dpi
    std::map<Key, HFONT> fonts_;
    std::set<std::string> reported_; // faces already said to be missing
};

} // namespace toolkit::win32
