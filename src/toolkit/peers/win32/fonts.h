#pragma once
// Text on Win32: the model's faces as GDI fonts made once and kept for the
// run, and lines measured in them.
#include <map>
#include <string>
#include <tuple>

#include "toolkit/drawing/lettering.h"

using HFONT = struct HFONT__*;

namespace toolkit::win32 {

class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The face at its pixel size, narrowed to its stretch.
    HFONT get(const TextFace& face);

private:
    using Key = std::tuple<std::string, int, int, int, bool, bool, bool>;
    std::map<Key, HFONT> fonts_;
};

// The installed faces as GDI lists them, and lines as GDI sets them.
class Win32TextMeter final : public TextMeter {
public:
    explicit Win32TextMeter(FontCache& fonts) : fonts_(fonts) {}
    std::optional<std::string> installedFace(std::string_view family, int charset) override;
    std::optional<std::string> faceWithGlyphs(std::string_view text) override;
    LineMeasure measure(const TextFace& face, std::string_view text) override;

private:
    FontCache& fonts_;
};

} // namespace toolkit::win32
