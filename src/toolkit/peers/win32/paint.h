#pragma once
// The window's surface as the screen shows it: the model's drawing
// (toolkit/drawing/drawing.h), or where a frame shows only pictures over
// the background its layers, carried out with GDI off screen and copied
// over in one go. The back buffer is kept from paint to paint (made again only
// when the window grows); each image is drawn into memory once.
#include <windows.h>

#include <memory>
#include <span>
#include <unordered_map>

#include "toolkit/drawing/drawing.h"
#include "toolkit/peers/win32/pictures.h"

namespace toolkit::win32 {

struct Resources;

class Surface {
public:
    Surface(Drawing& drawing, Resources& resources) : drawing_(drawing), res_(resources) {}
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Draws the rectangles (client pixels) of the window's surface, from
    // the model as it is now at the resolution, onto the window.
    void draw(HWND hwnd, HDC screen, const Resolution& at, std::span<const PixelRect> rects);
    // Draws the part of the surface under a child window (a frame or the
    // picture box) at `place` (client pixels) into the child's own DC.
    void drawUnder(HDC child, const Resolution& at, const PixelRect& place);

private:
    HDC backBuffer(HWND hwnd, HDC screen);
    void freeBackBuffer();
    void carryOut(HDC dc, std::span<const DrawOp> ops);
    void carryOut(HDC dc, const Layers& part);
    void drawSprite(HDC dc, const Image& image, const PixelRect& clip, int x, int y);

    Drawing& drawing_;
    Resources& res_;
    HDC buffer_ = nullptr;
    HBITMAP bufferBitmap_ = nullptr;
    HGDIOBJ bufferOld_ = nullptr;
    SIZE bufferSize_{0, 0};
    std::unordered_map<const Image*, std::unique_ptr<Sprite>> sprites_;
};

} // namespace toolkit::win32
