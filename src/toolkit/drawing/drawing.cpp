#include "toolkit/drawing/drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "toolkit/drawing/scaling.h"
#include "toolkit/model/window.h"

namespace toolkit {

namespace {

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.left, b.left), top = std::max(a.top, b.top);
    const int right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

bool empty(const PixelRect& r) { return r.width <= 0 || r.height <= 0; }

PixelRect inset(PixelRect r, int by) { return {r.left + by, r.top + by, r.width - 2 * by, r.height - 2 * by}; }

// The line in the widest face that fits across `room`: `wide` narrowed two
// at a time, no further than the first step at or below 50. Each step is a
// font of its own to load, and a line's ink narrows with its face: the
// first measure tells about which step fits, and the search starts there,
// going up while the next wider step fits too, or on down while none does.
std::pair<TextFace, LineMeasure> narrowedToFit(const TextFace& wide, const std::string& text, int room,
                                               Lettering& lettering) {
    const auto fits = [room](const LineMeasure& m) { return captionFitsAcross(m.ink, room); };
    TextFace face = wide;
    LineMeasure line = lettering.measure(face, text);
    if (fits(line) || face.stretch <= 50) return {face, line};
    const int narrowest = wide.stretch - 2 * ((wide.stretch - 49) / 2);
    const double wanted = wide.stretch * static_cast<double>(room - 2) / line.ink.width();
    const int steps = static_cast<int>(std::ceil((wide.stretch - wanted) / 2));
    face.stretch = std::clamp(wide.stretch - 2 * steps, narrowest, wide.stretch - 2);
    line = lettering.measure(face, text);
    while (fits(line) && face.stretch + 2 < wide.stretch) {
        TextFace wider = face;
        wider.stretch += 2;
        const LineMeasure m = lettering.measure(wider, text);
        if (!fits(m)) break;
        face = wider;
        line = m;
    }
    while (!fits(line) && face.stretch > 50) {
        face.stretch -= 2;
        line = lettering.measure(face, text);
    }
    return {face, line};
}

// The words of a caption on as few lines as fit across `room`; a word
// wider than the room has a line of its own.
std::vector<std::string> breakLines(const std::string& caption, int room, Lettering& lettering, const TextFace& face) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at <= caption.size()) {
        const std::size_t space = std::min(caption.find(' ', at), caption.size());
        const std::string word = caption.substr(at, space - at);
        const std::string longer = line.empty() ? word : line + ' ' + word;
        if (!line.empty() && !captionFitsAcross(lettering.measure(face, longer).ink, room)) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        at = space + 1;
    }
    lines.push_back(line);
    return lines;
}

} // namespace

std::optional<PixelRect> Drawing::placeOf(const Control& c, const Resolution& at) const {
    if (!c.showing()) return std::nullopt;
    const bool onSurface = c.windowless() && !c.container();
    const std::optional<Area> shown = onSurface ? window_.shownArea(c) : std::optional<Area>(c.area());
    if (!shown) return std::nullopt;
    PixelRect r = at.toPixels(*shown);
    for (const Control* box = c.container(); box; box = box->container()) {
        const PixelRect outer = at.toPixels(box->area());
        r.left += outer.left;
        r.top += outer.top;
    }
    return r;
}

std::vector<PixelRect> Drawing::redrawOf(const Control& c, const Resolution& at) {
    const PixelRect now = placeOf(c, at).value_or(PixelRect{});
    PixelRect& before = drawn_[&c];
    std::vector<PixelRect> redraw;
    for (const PixelRect& r : {before, now})
        if (!empty(r) && (redraw.empty() || redraw.front() != r)) redraw.push_back(r);
    before = now;
    return redraw;
}

const std::vector<DrawOp>& Drawing::surface(const Resolution& at) {
    at_ = at;
    ops_.clear();
    const Area client = window_.clientArea();
    ops_.push_back(FillOp{{0, 0, at.toPixels(client.width), at.toPixels(client.height)}, window_.settings().backColor});
    order_.assign(window_.surfaceOrder().begin(), window_.surfaceOrder().end());
    for (const auto& c : window_.controls())
        if (c->kind() == ControlKind::Frame || c->kind() == ControlKind::PictureBox) order_.push_back(c.get());
    for (const Control* c : order_) {
        const std::optional<PixelRect> r = placeOf(*c, at);
        if (!r || empty(*r)) continue;
        switch (c->kind()) {
        case ControlKind::Label: drawLabel(*c, *r); break;
        case ControlKind::Image:
            if (c->picture()) drawImage(*c->picture(), *r);
            break;
        case ControlKind::Frame:
            drawFrameControl(*c, *r);
            for (const auto& inside : window_.controls())
                if (inside->container() == c && inside->kind() == ControlKind::Label)
                    if (auto place = placeOf(*inside, at); place && !empty(*place)) drawLabel(*inside, *place);
            break;
        case ControlKind::PictureBox: ops_.push_back(FillOp{*r, c->backColor().value_or(standard::face)}); break;
        default: break;
        }
    }
    return ops_;
}

const std::vector<DrawOp>& Drawing::surfaceIn(const Resolution& at, std::span<const PixelRect> region) {
    surface(at);
    return cut(region);
}

const std::vector<DrawOp>& Drawing::cut(std::span<const PixelRect> region) {
    clipped_.clear();
    for (const PixelRect& area : region)
        for (const DrawOp& op : ops_) {
            if (auto* fill = std::get_if<FillOp>(&op)) {
                if (const PixelRect r = intersect(fill->rect, area); !empty(r)) clipped_.push_back(FillOp{r, fill->color});
            } else if (auto* image = std::get_if<ImageOp>(&op)) {
                ImageOp cut = *image;
                cut.clip = intersect(image->clip, area);
                if (!empty(cut.clip)) clipped_.push_back(cut);
            } else if (auto* text = std::get_if<TextOp>(&op)) {
                TextOp cut = *text;
                cut.clip = intersect(text->clip, area);
                if (!empty(cut.clip)) clipped_.push_back(std::move(cut));
            }
        }
    return clipped_;
}

const Layers* Drawing::layers(const Resolution& at, const PixelRect& part, double sharpRatio) {
    surface(at);
    if (layers_.empty()) layers_.resize(1);
    return asLayers(part, sharpRatio, layers_.front()) ? &layers_.front() : nullptr;
}

std::optional<std::span<const Layers>> Drawing::layers(const Resolution& at, std::span<const PixelRect> region) {
    surface(at);
    if (layers_.size() < region.size()) layers_.resize(region.size());
    for (std::size_t i = 0; i < region.size(); ++i)
        if (!asLayers(region[i], 1, layers_[i])) return std::nullopt;
    markElsewhere({layers_.data(), region.size()});
    return std::span<const Layers>(layers_.data(), region.size());
}

// A frame's rectangles may overlap (a picture's old and new places): a
// picture whose part in one rectangle lies within its part in another
// is drawn once, in the larger (of two the same, in the first).
void Drawing::markElsewhere(std::span<Layers> parts) {
    const auto within = [](const PixelRect& a, const PixelRect& b) { return intersect(a, b) == a; };
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (Layer& l : parts[i].pictures)
            for (std::size_t j = 0; j < parts.size() && !l.elsewhere; ++j) {
                if (j == i) continue;
                for (const Layer& other : parts[j].pictures)
                    if (other.image == l.image && other.place == l.place && within(l.shown, other.shown) &&
                        (other.shown != l.shown || j < i))
                        l.elsewhere = true;
            }
}

// A fill in the background's colour over the background changes nothing;
// over a picture it hides part of it, which layers cannot show.
bool Drawing::asLayers(const PixelRect& part, double sharpRatio, Layers& into) {
    const std::vector<DrawOp>& ops = cut({&part, 1});
    into.part = part;
    into.background = window_.settings().backColor;
    into.pictures.clear();
    into.apart = true;
    for (const DrawOp& op : ops) {
        if (auto* fill = std::get_if<FillOp>(&op); fill && fill->color == into.background) {
            for (const Layer& below : into.pictures)
                if (!empty(intersect(below.shown, fill->rect))) return false;
            continue;
        }
        auto* image = std::get_if<ImageOp>(&op);
        if (!image) return false;
        const PixelRect place{image->x, image->y, image->image->width, image->image->height};
        for (const Layer& below : into.pictures) into.apart = into.apart && empty(intersect(below.shown, image->clip));
        into.pictures.push_back({place, image->clip, image->image, sharpImage(*image->image, sharpRatio)});
    }
    return true;
}

const std::vector<PixelRect>& Drawing::picturePlaces(const Resolution& at) {
    places_.clear();
    const Area client = window_.clientArea();
    const PixelRect window{0, 0, at.toPixels(client.width), at.toPixels(client.height)};
    for (const DrawOp& op : surface(at))
        if (auto* image = std::get_if<ImageOp>(&op))
            if (const PixelRect r = intersect(image->clip, window); !empty(r)) places_.push_back(r);
    return places_;
}

// The picture an image of the surface was scaled from, at `ratio` times
// that image's size.
const Image* Drawing::sharpImage(const Image& image, double ratio) {
    if (ratio == 1) return &image;
    for (const auto& [key, scaled] : scaled_)
        if (scaled.get() == &image) {
            const auto& [picture, width, height] = key;
            return this->scaled(*picture, std::max(1, static_cast<int>(std::lround(width * ratio))),
                                std::max(1, static_cast<int>(std::lround(height * ratio))));
        }
    return &image;
}

// A sunken line one pixel wide around r: its top and left in one colour,
// its bottom and right, corners included, in the other.
void Drawing::sunken(PixelRect r, Rgb topLeft, Rgb bottomRight) {
    ops_.push_back(FillOp{{r.left, r.top, r.width - 1, 1}, topLeft});
    ops_.push_back(FillOp{{r.left, r.top, 1, r.height - 1}, topLeft});
    ops_.push_back(FillOp{{r.left, r.bottom() - 1, r.width, 1}, bottomRight});
    ops_.push_back(FillOp{{r.right() - 1, r.top, 1, r.height}, bottomRight});
}

void Drawing::drawFrameControl(const Control& c, PixelRect r) {
    const Rgb back = c.backColor().value_or(standard::face);
    ops_.push_back(FillOp{r, back});
    const std::string& caption = c.caption();
    const TextFace face = lettering_.face(c.font(), at_);
    const LineMeasure line = lettering_.measure(face, caption);
    PixelRect edge = r;
    if (!caption.empty()) {
        edge.top += line.height / 2;
        edge.height -= line.height / 2;
    }
    sunken(edge, standard::shadow, standard::light);
    sunken(inset(edge, 1), standard::light, standard::shadow);
    if (caption.empty()) return;
    const PixelRect box = intersect({r.left + 8, r.top, line.advance, line.height}, r);
    ops_.push_back(FillOp{box, back});
    ops_.push_back(TextOp{box, box.left, box.top + line.ascent, face, c.foreColor().value_or(standard::text), caption});
}

void Drawing::drawLabel(const Control& c, PixelRect r) {
    if (!c.transparent()) ops_.push_back(FillOp{r, c.backColor().value_or(standard::face)});
    PixelRect room = r;
    if (c.singleBorder()) {
        sunken(r, standard::shadow, standard::light);
        room = inset(r, 1);
    }
    if (c.caption().empty() || empty(room)) return;
    drawCaption(c, room, lettering_.face(c.font(), at_));
}

void Drawing::drawCaption(const Control& c, PixelRect room, const TextFace& wide) {
    const Rgb color = c.foreColor().value_or(standard::text);
    if (c.autoSize()) {
        // The label is as large as its line: the line starts at its corner.
        const LineMeasure line = lettering_.measure(wide, c.caption());
        const int free = room.width - line.advance;
        const int x = c.alignment() == Alignment::Center ? free / 2 : c.alignment() == Alignment::Right ? free : 0;
        ops_.push_back(TextOp{room, room.left + x, room.top + line.ascent, wide, color, c.caption()});
        return;
    }
    // Half an x in from a border, for a line that starts at a side.
    const int indent = c.singleBorder() ? lettering_.measure(wide, "x").advance / 2 : 0;
    const std::vector<std::string> lines = breakLines(c.caption(), room.width, lettering_, wide);
    int lineTop = 0;
    for (const std::string& text : lines) {
        const auto [face, line] = narrowedToFit(wide, text, room.width, lettering_);
        LineOrigin at = placeCaptionLine({line.ascent, line.advance, line.ink}, room.width, room.height - lineTop,
                                         c.alignment(), indent);
        ops_.push_back(TextOp{room, room.left + at.x, room.top + lineTop + at.baseline, face, color, text});
        lineTop += line.height;
    }
}

void Drawing::drawImage(const Picture& picture, PixelRect r) {
    if (const Image* image = scaled(picture, r.width, r.height)) ops_.push_back(ImageOp{r, r.left, r.top, image});
}

// The picture's natural image at the size, scaled once and kept.
const Image* Drawing::scaled(const Picture& picture, int width, int height) {
    auto [it, fresh] = scaled_.try_emplace({&picture, width, height});
    if (fresh) {
        if (const Image* natural = naturalImage(imagesOf(picture)))
            it->second = std::make_unique<Image>(scaleImage(*natural, width, height));
    }
    return it->second.get();
}

const std::vector<Image>& Drawing::imagesOf(const Picture& picture) {
    auto [images, read] = images_.try_emplace(&picture);
    if (read) images->second = toolkit::imagesOf(picture);
    return images->second;
}

CursorShape Drawing::cursor(const Resolution& at) {
    const Picture* picture = window_.cursorPicture();
    if (!picture) return {};
    const Image* natural = naturalImage(imagesOf(*picture));
    if (!natural) return {};
    // Drawn like the pictures on the window: its natural size at 96 dpi.
    const double device = at.deviceDpi() / Resolution::standardDpi;
    const int width = std::max(1, static_cast<int>(std::lround(natural->width * device)));
    const int height = std::max(1, static_cast<int>(std::lround(natural->height * device)));
    const Image* image = scaled(*picture, width, height);
    if (!image) return {};
    return {picture, image, cursorHotSpot(width), cursorHotSpot(height)};
}

const Image* Drawing::icon(IconSize size, const Resolution& at) {
    const Picture* picture = window_.settings().icon;
    if (!picture) return nullptr;
    const double natural = size == IconSize::Large ? 32 : 16;
    const int side = std::max(1, static_cast<int>(std::lround(natural * at.deviceDpi() / Resolution::standardDpi)));
    return imageNear(imagesOf(*picture), side);
}

} // namespace toolkit
