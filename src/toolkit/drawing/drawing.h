#pragma once
// A window's surface as a short list of drawing operations, made by the
// model at the resolution the window is drawn at. Every peer carries out
// the same list with its primitives (fill a rectangle, draw an image,
// draw a line of text in a face) and nothing else: the look of the
// window is decided here, once, for every platform.
//
// In surface order:
//   - the window's background;
//   - the images, each scaled to its pixel rectangle (toolkit/drawing/scaling.h),
//     where the last frame presented it;
//   - the labels, above the images: background unless transparent, a
//     sunken single border if they have one, and their caption in the
//     face the font rule picks (toolkit/drawing/fonts.h). An auto-sized label
//     holds its caption on one line. A label of a fixed size breaks its
//     caption at spaces where a line does not fit across, and draws a line
//     that still does not fit narrower, 2 % at a time down to half width,
//     until its glyphs fit a pixel clear of the sides; a single line is
//     placed by toolkit/drawing/caption_line.h;
//   - above them, as the controls that are windows of their own on other
//     platforms lie above the surface, in creation order: frame controls (their
//     background, an etched line around them, a sunken line with a raised
//     one inside, and their caption on the line, 8 pixels in, then the
//     labels inside them) and the picture box (its background).
// Colours a control leaves unset are the toolkit's standard ones (below).
// Native controls that take input (command and option buttons) are the
// peer's own widgets: an option button's own BackColor and ForeColor,
// where set, paint its background and caption, on every platform alike; a
// command button keeps the platform's face (toolkit/contract/peer.h).
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "toolkit/drawing/lettering.h"
#include "toolkit/model/pixels.h"
#include "toolkit/model/picture.h"

namespace toolkit {

class Control;
class Window;

// The toolkit's standard colours.
namespace standard {
inline constexpr Rgb text{0, 0, 0};
inline constexpr Rgb face{240, 240, 240}; // a control's background
inline constexpr Rgb shadow{159, 159, 159};
inline constexpr Rgb light{255, 255, 255};
} // namespace standard

// Fills the rectangle with the colour.
struct FillOp {
    PixelRect rect;
    Rgb color;
    friend bool operator==(const FillOp&, const FillOp&) = default;
};

// Draws the image at its own size with its top-left corner at (x, y),
// showing only what falls inside `clip`; transparent pixels leave what
// lies beneath.
struct ImageOp {
    PixelRect clip;
    int x = 0, y = 0;
    const Image* image = nullptr;
    friend bool operator==(const ImageOp&, const ImageOp&) = default;
};

// Draws one line of text, its origin (pen start on the baseline) at
// (x, baseline), showing only what falls inside `clip`.
struct TextOp {
    PixelRect clip;
    int x = 0, baseline = 0;
    TextFace face;
    Rgb color;
    std::string text;
    friend bool operator==(const TextOp&, const TextOp&) = default;
};

using DrawOp = std::variant<FillOp, ImageOp, TextOp>;

// A part of the surface (one monitor's, or a rectangle of a frame's
// region) that shows nothing but pictures over the window's background, as
// layers: the background over the whole part, and each picture, bottom
// first, with where it lies whole and what of it shows inside the part
// (window pixels; a picture partly off the window shows only its part on
// it). `image` is the picture at the resolution; `sharp` the same picture
// at the resolution times a ratio (a screen's scale), each of its pixels
// repeated as on the surface. `apart`: no two pictures show over one
// another in the part, so each may go onto the background on its own.
// `elsewhere`: among the parts of one frame's region, what of the picture
// shows here shows in another part too, with its layer of the picture:
// drawn there, here it need only be kept off the background.
struct Layer {
    PixelRect place, shown;
    const Image* image = nullptr;
    const Image* sharp = nullptr;
    bool elsewhere = false;
};
struct Layers {
    PixelRect part;
    Rgb background;
    std::vector<Layer> pictures;
    bool apart = true;
};

// The two sizes of a window's icon: the large one of the task bar and
// window switcher, 32 pixels square at 96 dpi, and the small one of the
// title bar, 16.
enum class IconSize { Large, Small };

// The mouse's picture at the window's resolution, and where it points.
struct CursorShape {
    const Picture* picture = nullptr; // nothing: the system's arrow
    const Image* image = nullptr;     // the picture at the resolution
    int hotX = 0, hotY = 0;
};

// The drawing of one window: what it shows, and the pictures scaled for it.
class Drawing {
public:
    Drawing(const Window& window, Lettering& lettering) : window_(window), lettering_(lettering) {}

    // The whole surface at the resolution, in surface order. The list and
    // the images it points to stay valid until the next call.
    const std::vector<DrawOp>& surface(const Resolution& at);
    // The same list cut to the region (window pixels): only what falls
    // inside it, every operation clipped to the rectangle it is drawn in
    // (an image keeps its place and is drawn through its clip).
    const std::vector<DrawOp>& surfaceIn(const Resolution& at, std::span<const PixelRect> region);
    // The part as layers; nothing where it shows anything else (a label,
    // a frame control), which then has to be drawn. Valid until the next call.
    const Layers* layers(const Resolution& at, const PixelRect& part, double sharpRatio);
    // Each rectangle of the region (window pixels) as layers at the
    // resolution itself; nothing unless every one of them is. Valid until
    // the next call.
    std::optional<std::span<const Layers>> layers(const Resolution& at, std::span<const PixelRect> region);
    // Where the surface shows pictures now, each place cut to the window.
    const std::vector<PixelRect>& picturePlaces(const Resolution& at);
    // Where a control shows on the surface now, in window pixels (a frame
    // control's children are offset by it); nothing if it does not show.
    std::optional<PixelRect> placeOf(const Control& c, const Resolution& at) const;
    // What the surface must draw again for a change of the control: where
    // it showed when last asked (its place then) and where it shows now,
    // empty places left out.
    std::vector<PixelRect> redrawOf(const Control& c, const Resolution& at);
    // The mouse's picture in device pixels at the resolution.
    CursorShape cursor(const Resolution& at);
    // The image of the window's icon that the platform shows at the size
    // at the resolution: the picture's image nearest that many device
    // pixels, at its own size. Nothing: the window has no icon.
    const Image* icon(IconSize size, const Resolution& at);

private:
    void drawFrameControl(const Control& c, PixelRect r);
    void drawLabel(const Control& c, PixelRect r);
    void drawCaption(const Control& c, PixelRect room, const TextFace& face);
    void drawImage(const Picture& picture, PixelRect r);
    void sunken(PixelRect r, Rgb topLeft, Rgb bottomRight);
    const Image* scaled(const Picture& picture, int width, int height);
    const Image* sharpImage(const Image& image, double ratio);
    const std::vector<Image>& imagesOf(const Picture& picture);
    // Of the surface drawn last: the region's operations, or one part as layers.
    const std::vector<DrawOp>& cut(std::span<const PixelRect> region);
    bool asLayers(const PixelRect& part, double sharpRatio, Layers& into);
    void markElsewhere(std::span<Layers> parts);

    const Window& window_;
    Lettering& lettering_;
    Resolution at_{Resolution::standardDpi}; // the resolution of the call in hand
    std::vector<DrawOp> ops_, clipped_; // kept from call to call, like their capacity
    std::vector<Layers> layers_; // never fewer, so that each keeps its capacity
    std::vector<PixelRect> places_;
    std::vector<const Control*> order_;
    std::map<const Picture*, std::vector<Image>> images_;
    std::map<std::tuple<const Picture*, int, int>, std::unique_ptr<Image>> scaled_;
    std::map<const Control*, PixelRect> drawn_; // each control's place when redrawOf last saw it
};

} // namespace toolkit
