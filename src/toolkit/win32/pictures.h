#pragma once
// Pictures as the system shows them: icons and cursors made from the
// images of an icon file, and pictures drawn at natural size.
#include <map>
#include <utility>

#include "toolkit/picture.h"

using HICON = struct HICON__*;
using HCURSOR = HICON;
using HDC = struct HDC__*;

namespace toolkit::win32 {

class PictureCache {
public:
    PictureCache() = default;
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The icon's image closest to `size` pixels square.
    HICON icon(const Picture& picture, int size);
    // A cursor from the icon's largest image, its hot spot in the middle.
    HCURSOR cursor(const Picture& picture);
    // Draws the picture at natural size with its top-left corner at x, y.
    void draw(HDC dc, const Picture& picture, int x, int y);

private:
    std::map<std::pair<const Picture*, int>, HICON> icons_;
    std::map<const Picture*, HCURSOR> cursors_;
};

} // namespace toolkit::win32
