#pragma once
// Fonts as the windows ask for them, made once and kept for the run.
#include <map>
#include <string>
#include <tuple>

#include "toolkit/basics.h"

using HFONT = struct HFONT__*;

namespace toolkit::win32 {

// The face to ask the system for: the named one where the system has it,
// otherwise the face that stands in for it (on systems without the
// Japanese faces the windows name, the IPA faces).
std::wstring faceFor(const std::string& name, int charset);

class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    HFONT get(const Font& font);

private:
    using Key = std::tuple<std::string, float, int, int, bool, bool, bool>;
    std::map<Key, HFONT> fonts_;
};

} // namespace toolkit::win32
