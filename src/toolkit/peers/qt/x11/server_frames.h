#pragma once
// On X11 a window's frames that show only pictures over its background
// (the model's layers, toolkit/drawing/drawing.h) are drawn by the X server
// from pictures uploaded once: no image of the window goes through Qt's
// buffer at each frame.
#include <memory>
#include <span>

#include <cstdint>
#include <optional>

#include "toolkit/drawing/drawing.h"

class QWidget;

namespace toolkit::qt {

class ServerFrames {
public:
    virtual ~ServerFrames() = default;
    // Nothing where the window cannot be drawn this way (another platform,
    // a scaled screen, a visual other than 24-bit true colour).
    static std::unique_ptr<ServerFrames> make(QWidget& widget);
    // Draws each part (window pixels) straight onto the window: its
    // background, then every picture over it in order, each through its
    // mask.
    virtual void draw(std::span<const Layers> parts) = 0;
};

// Notes each frame a window sends to the X server, so that a press can be
// judged by the frame the server had drawn when it was made. Does nothing
// off X11.
class FrameNotes {
public:
    FrameNotes();
    ~FrameNotes();
    FrameNotes(const FrameNotes&) = delete;
    FrameNotes& operator=(const FrameNotes&) = delete;
    // Every request of the window's frame has been made (through Qt or
    // Xlib): sends them.
    void sent();

private:
    bool on_ = false;
};

// When the X server made the last mouse press, the screen showed the frame
// drawn from requests it had carried out (every X event carries the
// sequence number of the last request of the program's it had carried
// out): the last frame noted whose requests it had. A time (on the steady
// clock, in nanoseconds) after the program sent that frame and before it
// presented the next one. Nothing: no frame noted lately had been drawn.
std::optional<std::int64_t> frameDrawnAtPress();

} // namespace toolkit::qt
