#include "toolkit/win32/fonts.h"

#include <windows.h>

#include <cmath>
#include <cwchar>

#include "toolkit/fonts.h"
#include "toolkit/win32/screen.h"
#include "toolkit/win32/text.h"

namespace toolkit::win32 {

namespace {

int CALLBACK found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM any) {
    *reinterpret_cast<bool*>(any) = true;
    return 0;
}

bool systemHas(const std::wstring& face, int charset) {
    LOGFONTW wanted{};
    wanted.lfCharSet = static_cast<BYTE>(charset);
    wcsncpy(wanted.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    bool any = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, found, reinterpret_cast<LPARAM>(&any), 0);
    ReleaseDC(nullptr, screen);
    return any;
}

} // namespace

std::wstring faceFor(const std::string& name, int charset) {
    const std::string_view horizontal = horizontalFace(name);
    const std::wstring face = wide(std::string(horizontal));
    if (systemHas(face, charset)) return face;
    for (const FontStandIn& s : fontStandIns)
        if (horizontal == s.name && systemHas(wide(std::string(s.face)), charset)) return wide(std::string(s.face));
    return face;
}

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT FontCache::get(const Font& font) {
    const Key key{font.name, font.size, font.weight, font.charset, font.italic, font.underline, font.strikeout};
    auto [it, fresh] = fonts_.try_emplace(key, nullptr);
    if (!fresh) return it->second;
    // Character height in pixels: points at 1440 / 72 twips each.
    const int height = -static_cast<int>(std::lround(font.size * 20.0 / twipsPerPixel()));
    const std::wstring face = faceFor(font.name, font.charset);
    it->second = CreateFontW(height, 0, 0, 0, font.weight, font.italic, font.underline, font.strikeout,
                             static_cast<DWORD>(font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    return it->second;
}

} // namespace toolkit::win32
