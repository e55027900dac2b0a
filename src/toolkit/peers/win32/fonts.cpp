/*
 * Keeps GDI fonts for the faces asked for, and answers which families are installed, which one can
 * show given characters, and how large a line comes out. Measuring goes through the same cache
 * that hands out fonts, so a line is measured in the very font get() returns for its face. The
 * cache owns its handles until it is destroyed: callers must not delete them, and the meter, which
 * holds only a reference, must not outlive it.
 */
#include "toolkit/peers/win32/fonts.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <set>
#include <vector>

#include "toolkit/peers/win32/text.h"

namespace toolkit::win32 {

namespace {

int CALLBACK found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM any) {
    *reinterpret_cast<bool*>(any) = true;
    // Zero ends the enumeration: one match settles the question.
    return 0;
}

// A family can be reported once per character set; the set keeps one entry of each, in sorted
// order.
int CALLBACK listed(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM names) {
    // "@" faces are the vertical forms of a family listed on its own.
    if (font->lfFaceName[0] != L'@') reinterpret_cast<std::set<std::wstring>*>(names)->insert(font->lfFaceName);
    return 1;
}

// A width of 0 leaves GDI to choose the natural width for the height; any other value is the
// average character width wanted. The caller owns the handle.
HFONT create(const TextFace& face, int width) {
    return CreateFontW(-face.pixelSize, width, 0, 0, face.weight, face.italic, face.underline, face.strikeout,
                       static_cast<BYTE>(face.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, wide(face.family).c_str());
}

// Whether the family has a glyph of its own for every character of `text`
// (GDI's linking of other fonts left out).
bool hasGlyphs(HDC dc, const std::wstring& family, const std::wstring& text) {
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, family.c_str());
    if (!font) return false;
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t made[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, made);
    std::vector<WORD> glyphs(text.size());
    // GDI answers an unknown family with a substitute, so the name of the font really selected is
    // compared before its glyphs count.
    const bool all = lstrcmpiW(made, family.c_str()) == 0 &&
                     GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                                      GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR &&
                     std::none_of(glyphs.begin(), glyphs.end(), [](WORD g) { return g == 0xffff; });
    // The font has to leave the device context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    return all;
}

int averageWidth(HFONT font) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return metrics.tmAveCharWidth;
}

// The glyphs' own extent about the line's origin, from each glyph's box.
Ink inkOf(HDC dc, const std::wstring& text) {
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    // Inverted limits, so that the first inked glyph sets all four; if left is still INT_MAX at
    // the end, nothing had ink.
    Ink ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    int pen = 0;
    for (const wchar_t ch : text) {
        GLYPHMETRICS gm;
        if (GetGlyphOutlineW(dc, ch, GGO_METRICS, &gm, 0, nullptr, &identity) == GDI_ERROR) return {};
        if (gm.gmBlackBoxX > 0 && gm.gmBlackBoxY > 0 && ch != L' ') {
            // Glyph origins count upwards from the baseline, Ink downwards. With the pen at 10, an
            // origin of (1, 12) and a box 5 by 12, the ink runs from 11 to 15 and from -12 to -1,
            // both ends included.
            const int left = pen + gm.gmptGlyphOrigin.x, top = -gm.gmptGlyphOrigin.y;
            ink.left = std::min(ink.left, left);
            ink.top = std::min(ink.top, top);
            ink.right = std::max(ink.right, left + static_cast<int>(gm.gmBlackBoxX) - 1);
            ink.bottom = std::max(ink.bottom, top + static_cast<int>(gm.gmBlackBoxY) - 1);
        }
        // Glyphs without ink move the pen too, so a space still shifts what follows it.
        pen += gm.gmCellIncX;
    }
    return ink.left == INT_MAX ? Ink{} : ink;
}

} // namespace

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT FontCache::get(const TextFace& face) {
    const Key key{face.family, face.pixelSize, face.stretch, face.weight, face.italic, face.underline, face.strikeout};
    auto [it, fresh] = fonts_.try_emplace(key, nullptr);
    if (!fresh) return it->second;
    // A negative height asks for the characters' height, not the cell's.
    it->second = create(face, 0);
    // The stretch is a percentage of the natural width, known only once the font exists: an
    // average width of 8 at stretch 75 gives 6, and the font is made again with that.
    if (face.stretch != 100) {
        const int width = static_cast<int>(std::lround(averageWidth(it->second) * face.stretch / 100.0));
        DeleteObject(it->second);
        // At least 1, since a width of 0 would bring back the natural one.
        it->second = create(face, std::max(width, 1));
    }
    return it->second;
}

std::optional<std::string> Win32TextMeter::installedFace(std::string_view family, int charset) {
    LOGFONTW wanted{};
    wanted.lfCharSet = static_cast<BYTE>(charset);
    // One character short of the array: the zeroed structure supplies the terminator.
    wcsncpy(wanted.lfFaceName, wide(family).c_str(), LF_FACESIZE - 1);
    bool any = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, found, reinterpret_cast<LPARAM>(&any), 0);
    ReleaseDC(nullptr, screen);
    if (!any) return std::nullopt;
    return std::string(family);
}

std::optional<std::string> Win32TextMeter::faceWithGlyphs(std::string_view text) {
    std::wstring glyphs;
    // Only characters beyond ASCII decide the choice.
    for (const wchar_t c : wide(text))
        if (c > 0x7f) glyphs += c;
    std::set<std::wstring> families;
    LOGFONTW any{};
    any.lfCharSet = DEFAULT_CHARSET;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &any, listed, reinterpret_cast<LPARAM>(&families), 0);
    std::optional<std::string> chosen;
    // The sorted order makes the choice repeatable: the first family that fits wins.
    for (const std::wstring& family : families)
        if (hasGlyphs(screen, family, glyphs)) {
            chosen = narrow(family);
            break;
        }
    ReleaseDC(nullptr, screen);
    return chosen;
}

LineMeasure Win32TextMeter::measure(const TextFace& face, std::string_view line) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, fonts_.get(face));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const std::wstring text = wide(line);
    SIZE advance{0, 0};
    // An empty line keeps a zero advance but still has the font's ascent and height.
    if (!text.empty()) GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &advance);
    const LineMeasure m{tm.tmAscent, tm.tmHeight, advance.cx, inkOf(dc, text)};
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return m;
}

} // namespace toolkit::win32
