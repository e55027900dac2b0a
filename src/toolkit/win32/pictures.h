#pragma once
// Pictures as the system shows them, made from the images the toolkit
// read: icons, cursors, and sprites that draw a picture at a given size.
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/picture.h"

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

    // The picture's image closest to `size` pixels square, at its own size.
    HICON icon(const Picture& picture, int size);
    // The picture as a mouse cursor at `dpi`: stretched from its natural
    // size as the pictures on the windows are (96 is 100 %).
    HCURSOR cursor(const Picture& picture, int dpi);
    // The image the picture shows at natural size; null when it has none.
    const Image* natural(const Picture& picture);

private:
    const std::vector<Image>& images(const Picture& picture);

    std::unordered_map<const Picture*, std::vector<Image>> images_;
    std::map<std::pair<const Picture*, int>, HICON> icons_;
    std::map<std::pair<const Picture*, int>, HCURSOR> cursors_;
};

// An image drawn once into memory at one size, each pixel repeated as
// needed: its colours (black where it is transparent) and its mask (white
// where it is transparent). Drawing it is two copies, nothing more.
class Sprite {
public:
    Sprite(HDC like, const Image& image, int width, int height);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    bool fits(int width, int height) const { return width == width_ && height == height_; }
    void draw(HDC dc, int x, int y) const;

private:
    int width_, height_;
    HDC colours_ = nullptr, mask_ = nullptr;
    HBITMAP colourBitmap_ = nullptr, maskBitmap_ = nullptr;
    HGDIOBJ oldColours_ = nullptr, oldMask_ = nullptr;
};

} // namespace toolkit::win32
