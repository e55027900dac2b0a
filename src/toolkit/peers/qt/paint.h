#pragma once
// The top-level widget that shows a window: it carries out the model's
// drawing of the window's surface (toolkit/drawing/drawing.h) with a QPainter, or,
// for a frame that moves only pictures over the background on X11, with
// the X server (toolkit/peers/qt/x11/server_frames.h), or, covering the
// screen on Wayland, as layers over each output's surface
// (toolkit/peers/qt/wayland/wayland_layers.h). A frame draws its region,
// the pictures' old and new places, at once. Otherwise on Wayland the
// window takes a frame only once the compositor asked for the next one.
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "toolkit/drawing/drawing.h"
#include "toolkit/model/clock.h"
#include "toolkit/peers/qt/x11/server_frames.h"
#include "toolkit/peers/qt/wayland/wayland_layers.h"

namespace toolkit::qt {

inline QRect toQRect(const PixelRect& r) { return {r.left, r.top, r.width, r.height}; }
inline PixelRect toPixelRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
inline QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// The model's image as Qt holds it (transparent pixels alpha 0).
QImage toQImage(const Image& image);

// Carries the operations out on the painter, in order; the images only
// with `images`.
void carryOut(QPainter& painter, std::span<const DrawOp> ops, bool images = true);

class FormWidget final : public QWidget {
public:
    // `drawing` draws the window at the resolution `at` gives; `clock` is
    // the model's.
    FormWidget(Drawing& drawing, std::function<Resolution()> at, const Clock& clock);
    ~FormWidget() override;

    // The window's model is gone: nothing more is drawn from it.
    void forget() {
        drawing_ = nullptr;
        frameCalled_ = nullptr;
        committed_ = nullptr;
        told_ = nullptr;
    }
    // Whether the window takes a frame now (WindowPeer::takesFrame); if
    // not, `frameCalled` runs when the compositor asks for the next one.
    bool takesFrame();
    void whenFrameCalled(std::function<void()> frameCalled) { frameCalled_ = std::move(frameCalled); }
    // Where the compositor tells when it presented each frame on each
    // surface (toolkit/peers/qt/wayland/wayland_layers.h): `committed`
    // numbers the frame going to a surface; `told` hears what became of
    // it, from the event loop, never from within a frame.
    void whenFramesTold(std::function<std::uint64_t(std::uintptr_t)> committed, std::function<void(const FrameNews&)> told) {
        committed_ = std::move(committed);
        told_ = std::move(told);
    }
    // Hands on what the compositor has told of frames by now.
    void readFrameNews() {
        if (layers_) layers_->readNews();
    }
    // `paced` learns the pace its compositor shows the window's frames at
    // (covering the screen on Wayland), whenever that becomes known or unknown.
    void whenPaced(std::function<void(const FramePace&)> paced) { shownPace_ = std::move(paced); }
    // Draws the region (client twips) now.
    void present(std::span<const Area> region);
    // Draws the part of the surface under `child`, a widget of this
    // window, in `region` (the child's pixels), onto the child.
    void drawUnder(QWidget& child, const QRegion& region);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether frames wait for the compositor's call (Wayland).
    bool pacedByCompositor();
    bool drawsOnServer();
    bool drawOnServer(std::span<const PixelRect> rects);
    bool showInLayers();
    void redrawPictures();

    Drawing* drawing_;
    std::function<Resolution()> at_;
    // A frame's region in pixels, kept from frame to frame with its capacity.
    std::vector<PixelRect> regionPixels_;
    std::vector<QRect> regionRects_;
    FrameNotes notes_; // on X11, each frame as it goes to the server
    std::unique_ptr<ServerFrames> server_; // on X11 (toolkit/peers/qt/x11/server_frames.h)
    std::function<void(const FramePace&)> shownPace_;
    std::unique_ptr<WaylandLayers> layers_; // on Wayland (toolkit/peers/qt/wayland/wayland_layers.h)
    QPointer<QObject> cover_; // of the window's other outputs, once there is one
    std::vector<CoverPart> parts_; // this frame's, kept with their capacity
    bool layersChecked_ = false;
    bool inLayers_ = false; // the pictures show as layers, not in Qt's buffer
    QRegion buffered_; // where Qt's buffer holds pictures, with server frames
    std::function<void()> frameCalled_;
    std::function<std::uint64_t(std::uintptr_t)> committed_;
    std::function<void(const FrameNews&)> told_;
    bool pacingChecked_ = false;
    bool paced_ = false;
    bool awaitingCall_ = false; // a frame went out and the compositor has not asked for the next
    Nanoseconds sentAt_ = 0;    // when that frame went out
    const Clock& clock_;
    bool frameHeld_ = false;    // a frame was not taken meanwhile
    bool serverChecked_ = false;
};

} // namespace toolkit::qt
