#pragma once
// Pictures as the system shows them, made from the images the model read
// and scaled (toolkit/drawing/drawing.h): icons, cursors, and sprites that draw an
// image at its own size.
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/drawing/drawing.h"
#include "toolkit/model/picture.h"

using HICON = struct HICON__*;
using HCURSOR = HICON;
using HDC = struct HDC__*;
using HBITMAP = struct HBITMAP__*;
using HGDIOBJ = void*;

namespace toolkit::win32 {

class PictureCache {
public:
    PictureCache() = default;
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The image of the picture (the one the model picked), as an icon.
    HICON icon(const Picture& picture, const Image& image);
    // The model's cursor shape as a mouse cursor, made once for each
    // picture and size.
    HCURSOR cursor(const CursorShape& shape);

private:
    std::map<std::pair<const Picture*, int>, HICON> icons_;
    std::map<std::tuple<const Picture*, int, int>, HCURSOR> cursors_;
};

// An image drawn once into memory: its colours (black where it is
// transparent) and its mask (white where it is transparent). Drawing it is
// two copies, nothing more.
class Sprite {
public:
    Sprite(HDC like, const Image& image);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    void draw(HDC dc, int x, int y) const;

private:
    int width_, height_;
    HDC colours_ = nullptr, mask_ = nullptr;
    HBITMAP colourBitmap_ = nullptr, maskBitmap_ = nullptr;
    HGDIOBJ oldColours_ = nullptr, oldMask_ = nullptr;
};

} // namespace toolkit::win32
