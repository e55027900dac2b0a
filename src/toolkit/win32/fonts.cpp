#include "toolkit/win32/fonts.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <initializer_list>
#include <string_view>

#include "toolkit/fonts.h"
#include "toolkit/win32/screen.h"

namespace toolkit::win32 {

namespace {

// Windows' own Japanese faces, in the order to try them where the named
// face is missing: the UI faces of Windows 7 and later, then those of
// Windows 10.
struct WindowsFaces {
    std::string_view name;
    std::initializer_list<const wchar_t*> faces;
};

const WindowsFaces windowsFaces[] = {
    {"ＭＳ Ｐゴシック", {L"Meiryo UI", L"Yu Gothic UI", L"BIZ UDPGothic"}},
    {"ＭＳ ゴシック", {L"BIZ UDGothic", L"Meiryo", L"Yu Gothic"}},
    {"ＭＳ 明朝", {L"Yu Mincho", L"BIZ UDMincho"}},
};

int CALLBACK found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM any) {
    *reinterpret_cast<bool*>(any) = true;
    // Zero ends the enumeration: one match is enough.
    return 0;
}

bool systemHas(const std::wstring& face, int charset) {
    LOGFONTW wanted{};
    wanted.lfCharSet = static_cast<BYTE>(charset);
    // Copies at most 31 characters; the zeroed structure supplies the terminator.
    wcsncpy(wanted.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    bool any = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, found, reinterpret_cast<LPARAM>(&any), 0);
    ReleaseDC(nullptr, screen);
    return any;
}

HFONT create(const Font& font, const std::wstring& face, int height, int width) {
    return CreateFontW(height, width, 0, 0, font.weight, font.italic, font.underline, font.strikeout,
                       static_cast<DWORD>(font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

int averageWidth(HFONT font) {
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    // The font must leave the DC here, since get() may delete it next and GDI keeps a selected
    // font.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return metrics.tmAveCharWidth;
}

} // namespace

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // The first call only measures. The explicit size keeps a terminator out of the count.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
    return out;
}

FaceChoice faceFor(const std::string& name, int charset) {
    const std::string_view horizontal = horizontalFace(name);
    const std::wstring named = wide(std::string(horizontal));
    if (systemHas(named, charset)) return {named};
    for (const WindowsFaces& w : windowsFaces)
        if (horizontal == w.name)
            for (const wchar_t* face : w.faces)
                if (systemHas(face, charset)) return {face};
    // The first entry with this name decides. If its face is missing too, the named face goes back
    // with found false, which makes get() report it.
    for (const FontStandIn& s : fontStandIns) {
        if (horizontal != s.name) continue;
        const std::wstring face = wide(std::string(s.face));
        if (systemHas(face, charset)) return {face, s.stretch != 100};
        return {named, false, false};
    }
    return {named};
}

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT FontCache::get(const Font& font) {
    // The resolution is part of the key, so a change of dpi makes new fonts and leaves handles
    // already given out valid.
    const Key key{font.name,      font.size,      font.weight,    font.charset,
                  font.italic,    font.underline, font.strikeout, layoutDpi()};
    auto [it, fresh] = fonts_.try_emplace(key, nullptr);
    if (!fresh) return it->second;
    // A negative height asks for the characters' height, not the cell's.
    const int height = -resolution().fontHeight(font.size);
    const FaceChoice choice = faceFor(font.name, font.charset);
    const std::string horizontal(horizontalFace(font.name));
    // insert() succeeds once per name, so other sizes or weights of a missing face stay quiet.
    if (!choice.found && reported_.insert(horizontal).second)
        std::fprintf(stderr, "mirufea: font %s is not installed, nor a face to stand in for it; Windows picks one\n",
                     horizontal.c_str());
    // Width 0 leaves the face its natural proportions, which the narrowing below measures. With an
    // average width of 10 and a stretch of 90, the second font asks for 9.
    it->second = create(font, choice.face, height, 0);
    if (choice.narrow) {
        const int width = static_cast<int>(std::lround(averageWidth(it->second) * standInStretch(font.name) / 100.0));
        DeleteObject(it->second);
        it->second = create(font, choice.face, height, width);
    }
    return it->second;
}

} // namespace toolkit::win32
