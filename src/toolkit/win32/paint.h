#pragma once
// The window's surface as the screen shows it: the background, then the
// labels and images on it in the model's order, drawn off screen and
// copied over in one go. The back buffer is kept from paint to paint (made
// again only when the window grows); each picture is drawn into memory
// once, at the size it is shown.
#include <windows.h>

#include <memory>
#include <span>
#include <unordered_map>

#include "toolkit/win32/pictures.h"
#include "toolkit/window.h"

namespace toolkit::win32 {

struct Resources;

class Surface {
public:
    Surface(const Window& window, Resources& resources) : window_(window), res_(resources) {}
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Draws the rectangles (client pixels) of the window's surface, from
    // the model as it is now, onto the window.
    void draw(HWND hwnd, HDC screen, std::span<const RECT> rects);

private:
    HDC backBuffer(HWND hwnd, HDC screen);
    void freeBackBuffer();
    void paint(HDC dc, const RECT& area);
    void paintLabel(HDC dc, const Control& c, RECT r);
    void drawPicture(HDC dc, const Picture& picture, RECT at);

    const Window& window_;
    Resources& res_;
    HDC buffer_ = nullptr;
    HBITMAP bufferBitmap_ = nullptr;
    HGDIOBJ bufferOld_ = nullptr;
    SIZE bufferSize_{0, 0};
    std::unordered_map<const Picture*, std::unique_ptr<Sprite>> sprites_;
};

// A frame or picture box, which is a window of its own: its background,
// and a frame's etched line with its caption on it.
void paintBox(HWND box, const Control& c, Resources& resources);

} // namespace toolkit::win32
