// The model's drawing of a window: what is drawn in which order, where a
// caption goes and how narrow, which face draws a named face, pictures
// and the cursor scaled by repeating pixels, and a frame cut to its region.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "pictures/pictures.h"
#include "support/quiet_peer.h"
#include "support/table_window.h"
#include "toolkit/drawing/drawing.h"
#include "toolkit/model/program.h"
#include "toolkit/drawing/scaling.h"
#include "toolkit/testing/test_clock.h"
#include "toolkit/testing/test_screen.h"

using namespace toolkit;

namespace {

// Faces installed by name; a character is as wide as the face's pixel
// size times its stretch, its ink one pixel in from each side of it.
struct FakeMeter final : TextMeter {
    std::optional<std::string> installedFace(std::string_view family, int) override {
        if (installed.count(std::string(family))) return std::string(family);
        return std::nullopt;
    }
    std::optional<std::string> faceWithGlyphs(std::string_view) override { return glyphs; }
    LineMeasure measure(const TextFace& face, std::string_view text) override {
        const int advance = static_cast<int>(text.size()) * face.pixelSize * face.stretch / 100;
        return {face.pixelSize, face.pixelSize + 3, advance, text.empty() ? Ink{} : Ink{1, -face.pixelSize + 2, advance - 2, 1}};
    }
    std::set<std::string> installed{"Sans"};
    std::optional<std::string> glyphs;
};

// Must stand before layout, whose Pic row takes its address: namespace-scope objects in one file
// are initialised in order of declaration.
const Picture& planet = pictures::planetBitmap();

// Sizes are in twips, 15 to a pixel at the default resolution, so Wide is 100 x 40 pixels and
// Words 60 x 60. Box is listed first on purpose: drawing in plain row order would put the frame
// ahead of the image and the labels.
const ControlRow layout[] = {
    {.name = "Box", .kind = ControlKind::Frame, .left = 3000, .top = 0, .width = 1500, .height = 1500,
     .backColor = Rgb{1, 2, 3}},
    {.name = "Inside", .kind = ControlKind::Label, .container = "Box", .left = 150, .top = 150, .width = 600,
     .height = 300, .caption = "in", .font = Font{.name = "Sans", .size = 9}},
    {.name = "Wide", .kind = ControlKind::Label, .left = 0, .top = 0, .width = 1500, .height = 600, .caption = "abcdefgh",
     .foreColor = Rgb{9, 9, 9}, .font = Font{.name = "Sans", .size = 9}, .singleBorder = true},
    {.name = "Words", .kind = ControlKind::Label, .left = 0, .top = 1500, .width = 900, .height = 900,
     .caption = "ab cd ef", .font = Font{.name = "Sans", .size = 9}, .transparent = true},
    {.name = "Pic", .kind = ControlKind::Image, .left = 150, .top = 150, .width = 960, .height = 960,
     .picture = &planet},
};

struct Drawn : TableWindow {
    explicit Drawn(Program& p) : TableWindow(p, {.width = 6000, .height = 4500, .backColor = Rgb{7, 7, 7}}, layout) {}
};

// The members are built in this order and each uses earlier ones: the program takes the clock and
// screen, the window the program, and the drawing the window and the lettering. Moving one above
// what it refers to would hand over an unbuilt object.
struct DrawingTest : ::testing::Test {
    TestClock clock;
    TestScreen screen{9600, 7200};
    Program program{{clock, screen, nullptr}};
    Drawn w{program};
    FakeMeter meter;
    Lettering lettering{meter};
    Drawing drawing{w, lettering};

    // The pointers lead into ops, so they hold only while that vector keeps its elements; read
    // them before asking for another surface.
    std::vector<const TextOp*> lines(const std::vector<DrawOp>& ops) {
        std::vector<const TextOp*> out;
        for (const DrawOp& op : ops)
            if (auto* t = std::get_if<TextOp>(&op)) out.push_back(t);
        return out;
    }
};

TEST_F(DrawingTest, BackgroundThenImagesThenLabelsThenFramesWithTheirLabels) {
    const std::vector<DrawOp>& ops = drawing.surface(Resolution(96));
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(std::get<FillOp>(ops.front()), (FillOp{{0, 0, 400, 300}, Rgb{7, 7, 7}}));
    std::vector<std::string> order;
    for (const DrawOp& op : ops) {
        if (std::holds_alternative<ImageOp>(op)) order.push_back("image");
        if (auto* t = std::get_if<TextOp>(&op)) order.push_back(t->text);
        if (auto* f = std::get_if<FillOp>(&op); f && f->color == Rgb{1, 2, 3}) order.push_back("frame");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"image", "abcdefgh", "ab cd", "ef", "frame", "in"}));
    // The frame's label lies in the frame: 200 + 10 pixels across.
    EXPECT_EQ(lines(ops).back()->clip, (PixelRect{210, 10, 40, 20}));
}

TEST_F(DrawingTest, ALineTooWideIsDrawnNarrowerUntilItsInkFitsAPixelClearOfTheBorder) {
    // 8 characters of 12 pixels, ink 94 wide, in a room of 98: it fits.
    const std::vector<const TextOp*> drawn = lines(drawing.surface(Resolution(96)));
    EXPECT_EQ(drawn[0]->face.stretch, 100);
    // A room of 78 holds ink 76 wide: 8 * 12 * 82 % = 78 pixels, ink 76.
    w.control("Wide").setWidth(1200);
    const TextOp& narrowed = *lines(drawing.surface(Resolution(96)))[0];
    EXPECT_EQ(narrowed.face.stretch, 82);
    EXPECT_EQ(narrowed.clip, (PixelRect{1, 1, 78, 38}));
    EXPECT_EQ(narrowed.color, (Rgb{9, 9, 9}));
}

TEST_F(DrawingTest, ALineIsDrawnInTheWidestStepThatFitsWhateverTheRoom) {
    // Every room from a pixel narrower than the line's ink to one too narrow
    // for the narrowest step (50 %, where the narrowing stops).
    for (int room = 95; room >= 40; --room) {
        w.control("Wide").setWidth((room + 2) * 15);
        const TextOp& drawn = *lines(drawing.surface(Resolution(96)))[0];
        const auto fits = [&](int stretch) {
            TextFace face = drawn.face;
            face.stretch = stretch;
            return captionFitsAcross(meter.measure(face, "abcdefgh").ink, room);
        };
        const int stretch = drawn.face.stretch;
        if (stretch > 50) {
            EXPECT_TRUE(fits(stretch)) << "room " << room << ", stretch " << stretch;
        } else {
            EXPECT_EQ(stretch, 50) << "room " << room;
        }
        if (stretch < 100) {
            EXPECT_FALSE(fits(stretch + 2)) << "room " << room << ", stretch " << stretch;
        }
    }
}

TEST_F(DrawingTest, AFixedLabelBreaksItsCaptionAtSpacesWhereALineDoesNotFit) {
    const std::vector<const TextOp*> drawn = lines(drawing.surface(Resolution(96)));
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[1]->text, "ab cd");
    EXPECT_EQ(drawn[2]->text, "ef");
    EXPECT_EQ(drawn[2]->baseline - drawn[1]->baseline, 15); // one line's height
}

TEST_F(DrawingTest, AFrameHoldsOnlyWhatFallsInItsRegionEachCutToIt) {
    const PixelRect region[] = {{20, 20, 10, 10}, {205, 5, 3, 3}};
    for (const DrawOp& op : drawing.surfaceIn(Resolution(96), region)) {
        PixelRect r;
        if (auto* f = std::get_if<FillOp>(&op)) r = f->rect;
        if (auto* i = std::get_if<ImageOp>(&op)) r = i->clip;
        if (auto* t = std::get_if<TextOp>(&op)) r = t->clip;
        const bool inside = std::any_of(std::begin(region), std::end(region), [&](const PixelRect& a) {
            return r.left >= a.left && r.top >= a.top && r.right() <= a.right() && r.bottom() <= a.bottom();
        });
        EXPECT_TRUE(inside) << r.left << "," << r.top << " " << r.width << "x" << r.height;
    }
    EXPECT_FALSE(drawing.surfaceIn(Resolution(96), region).empty());
}

// A change redraws the surface where the control showed when last asked
// and where it shows now, and nowhere else, on every platform: the model
// keeps the places.
TEST_F(DrawingTest, AChangeRedrawsWhereTheControlShowedAndWhereItShowsNow) {
    const Resolution at(96);
    Control& wide = w.control("Wide");
    Control& inside = w.control("Inside");
    using Rects = std::vector<PixelRect>;
    EXPECT_EQ(drawing.redrawOf(wide, at), (Rects{{0, 0, 100, 40}})); // first asked: where it is
    EXPECT_EQ(drawing.redrawOf(wide, at), (Rects{{0, 0, 100, 40}})); // unmoved: once
    wide.setLeft(1500);
    EXPECT_EQ(drawing.redrawOf(wide, at), (Rects{{0, 0, 100, 40}, {100, 0, 100, 40}}));
    wide.setVisible(false);
    EXPECT_EQ(drawing.redrawOf(wide, at), (Rects{{100, 0, 100, 40}}));
    EXPECT_EQ(drawing.redrawOf(wide, at), Rects{});
    wide.setVisible(true);
    EXPECT_EQ(drawing.redrawOf(wide, at), (Rects{{100, 0, 100, 40}}));
    // A frame's label at its place in the window, the frame's corner added.
    EXPECT_EQ(drawing.redrawOf(inside, at), (Rects{{210, 10, 40, 20}}));
}

// Where a part shows only pictures over the background it is layers: each
// picture with its whole place and what of it falls in the part, and the
// same picture sharper for a screen of twice the pixels.
TEST_F(DrawingTest, APartWithOnlyPicturesOverTheBackgroundIsLayers) {
    const Layers* layers = drawing.layers(Resolution(96), {0, 41, 150, 50}, 2);
    ASSERT_TRUE(layers);
    EXPECT_EQ(layers->background, (Rgb{7, 7, 7}));
    ASSERT_EQ(layers->pictures.size(), 1u);
    const Layer& pic = layers->pictures.front();
    EXPECT_EQ(pic.place, (PixelRect{10, 10, 64, 64}));
    EXPECT_EQ(pic.shown, (PixelRect{10, 41, 64, 33}));
    ASSERT_TRUE(pic.image && pic.sharp);
    EXPECT_EQ(pic.sharp->width, 128);
    for (const int at : {0, 31, 63}) EXPECT_EQ(pic.sharp->pixel(2 * at + 1, 2 * at), pic.image->pixel(at, at)) << at;
    EXPECT_TRUE(drawing.layers(Resolution(96), {150, 200, 40, 40}, 1)->pictures.empty());
    EXPECT_FALSE(drawing.layers(Resolution(96), {0, 0, 150, 50}, 1)) << "a label is no layer";
    EXPECT_FALSE(drawing.layers(Resolution(96), {190, 0, 40, 40}, 1)) << "a frame is no layer";
}

// Two pictures and a label of the window's own colour, on a window of
// 400 x 300 pixels at 96 dpi (15 twips a pixel): each case places them and
// asks for parts as layers.
const ControlRow twoPictures[] = {
    {.name = "Low", .kind = ControlKind::Image, .left = 1500, .top = 1500, .width = 480, .height = 480, .picture = &planet},
    {.name = "High", .kind = ControlKind::Image, .left = 3000, .top = 1500, .width = 480, .height = 480, .picture = &planet},
    {.name = "Plain", .kind = ControlKind::Label, .left = 4500, .top = 3000, .width = 600, .height = 600,
     .backColor = Rgb{0, 0, 0}},
};

struct TwoPictures : ::testing::Test {
    TestClock clock;
    TestScreen screen{6000, 4500};
    Program program{{clock, screen, nullptr}};
    TableWindow w{program, {.width = 6000, .height = 4500, .backColor = Rgb{0, 0, 0}}, twoPictures};
    FakeMeter meter;
    Lettering lettering{meter};
    Drawing drawing{w, lettering};
    const Resolution at{96};

    void place(const char* name, int x, int y) {
        w.control(name).setLeft(static_cast<float>(15 * x));
        w.control(name).setTop(static_cast<float>(15 * y));
    }
};

// Each case: where the two pictures are (pixels), the parts asked for, and
// per part each picture's place and what of it shows there, bottom first.
struct LayersCase {
    const char* what;
    PixelRect low, high;
    std::vector<PixelRect> parts;
    std::vector<std::vector<std::pair<PixelRect, PixelRect>>> pictures; // place, shown
    std::vector<bool> apart;
};

TEST_F(TwoPictures, EachPartIsTheBackgroundAndThePicturesInItCutToIt) {
    const PixelRect window{0, 0, 400, 300};
    const LayersCase cases[] = {
        {"the two overlapping", {100, 100, 32, 32}, {116, 108, 32, 32}, {window},
         {{{{100, 100, 32, 32}, {100, 100, 32, 32}}, {{116, 108, 32, 32}, {116, 108, 32, 32}}}}, {false}},
        {"a part beside where they overlap", {100, 100, 32, 32}, {116, 108, 32, 32}, {{90, 90, 20, 50}},
         {{{{100, 100, 32, 32}, {100, 100, 10, 32}}}}, {true}},
        {"the low one partly off the window", {-10, 290, 32, 32}, {200, 20, 32, 32}, {window},
         {{{{-10, 290, 32, 32}, {0, 290, 22, 10}}, {{200, 20, 32, 32}, {200, 20, 32, 32}}}}, {true}},
        {"one crossing from the left monitor to the right", {190, 40, 32, 32}, {300, 100, 32, 32},
         {{0, 0, 200, 300}, {200, 0, 200, 300}},
         {{{{190, 40, 32, 32}, {190, 40, 10, 32}}},
          {{{190, 40, 32, 32}, {200, 40, 22, 32}}, {{300, 100, 32, 32}, {300, 100, 32, 32}}}},
         {true, true}},
        {"neither in the part", {0, 0, 32, 32}, {40, 0, 32, 32}, {{0, 100, 50, 50}}, {{}}, {true}},
    };
    for (const LayersCase& c : cases) {
        SCOPED_TRACE(c.what);
        place("Low", c.low.left, c.low.top);
        place("High", c.high.left, c.high.top);
        const std::optional<std::span<const Layers>> region = drawing.layers(at, c.parts);
        ASSERT_TRUE(region);
        const std::vector<Layers> parts(region->begin(), region->end()); // valid only until the next call
        ASSERT_EQ(parts.size(), c.parts.size());
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            const Layers& part = parts[i];
            EXPECT_EQ(part.part, c.parts[i]);
            EXPECT_EQ(part.background, (Rgb{0, 0, 0}));
            EXPECT_EQ(part.apart, c.apart[i]) << "part " << i;
            std::vector<std::pair<PixelRect, PixelRect>> got;
            for (const Layer& l : part.pictures) {
                got.emplace_back(l.place, l.shown);
                ASSERT_TRUE(l.image);
                EXPECT_EQ(l.image->width, 32);
                EXPECT_EQ(l.sharp, l.image) << "at the resolution itself";
            }
            EXPECT_EQ(got, c.pictures[i]) << "part " << i;
            // One part asked for alone is the same, and sharper for a
            // monitor of twice the pixels.
            const Layers* alone = drawing.layers(at, c.parts[i], 2);
            ASSERT_TRUE(alone);
            ASSERT_EQ(alone->pictures.size(), got.size());
            for (const Layer& l : alone->pictures) EXPECT_EQ(l.sharp->width, 64);
        }
    }
}

// A frame's rectangles overlap where a picture's old and new places do:
// what of it shows in the smaller part shows with the larger one, once;
// of two parts the same, with the first.
TEST_F(TwoPictures, APictureInTwoOverlappingPartsIsDrawnInTheOneThatHoldsTheOther) {
    place("Low", 100, 100);
    place("High", 300, 20);
    const PixelRect old{92, 100, 32, 32}, now{100, 100, 32, 32};
    const auto elsewhere = [&](std::vector<PixelRect> region) {
        std::vector<std::pair<PixelRect, bool>> got;
        if (const auto parts = drawing.layers(at, region))
            for (const Layers& part : *parts)
                for (const Layer& l : part.pictures) got.emplace_back(l.shown, l.elsewhere);
        return got;
    };
    using Got = std::vector<std::pair<PixelRect, bool>>;
    EXPECT_EQ(elsewhere({old, now}), (Got{{{100, 100, 24, 32}, true}, {now, false}}));
    EXPECT_EQ(elsewhere({now, old}), (Got{{now, false}, {{100, 100, 24, 32}, true}}));
    EXPECT_EQ(elsewhere({now, now}), (Got{{now, false}, {now, true}}));
    // Apart, each part shows its own.
    EXPECT_EQ(elsewhere({{0, 0, 110, 300}, {110, 0, 290, 300}}),
              (Got{{{100, 100, 10, 32}, false}, {{110, 100, 22, 32}, false}, {{300, 20, 32, 32}, false}}));
}

// A label in the window's colour over a picture hides part of it, which
// layers cannot show: the part is drawn instead. Beside it the label
// changes nothing.
TEST_F(TwoPictures, ALabelOfTheBackgroundsColourOverAPictureIsNoLayer) {
    place("Low", 310, 210);
    EXPECT_FALSE(drawing.layers(at, PixelRect{300, 200, 40, 40}, 1));
    place("Low", 250, 210);
    const Layers* beside = drawing.layers(at, PixelRect{250, 200, 90, 40}, 1);
    ASSERT_TRUE(beside);
    ASSERT_EQ(beside->pictures.size(), 1u);
    EXPECT_EQ(beside->pictures.front().shown, (PixelRect{250, 210, 32, 30}));
}

// Where the window shows pictures, each cut to the window.
TEST_F(TwoPictures, PicturePlacesAreWhereThePicturesShowOnTheWindow) {
    place("Low", -10, 290);
    place("High", 200, 20);
    EXPECT_EQ(drawing.picturePlaces(at), (std::vector<PixelRect>{{0, 290, 22, 10}, {200, 20, 32, 32}}));
    w.control("High").setVisible(false);
    EXPECT_EQ(drawing.picturePlaces(at), (std::vector<PixelRect>{{0, 290, 22, 10}}));
}

TEST(Scaling, EachPixelIsRepeatedOrDroppedNeverBlended) {
    const Image two{2, 2, {1, 2, 3, 4}};
    EXPECT_EQ(scaleImage(two, 4, 4).pixels,
              (std::vector<std::uint32_t>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));
    // The source column is x * 2 / 3 rounded down: 0, 0, 1. Sampling at pixel centres would give
    // 0, 1, 1 and so 1, 2, 2; the halving below likewise takes columns 0 and 2.
    EXPECT_EQ(scaleImage(two, 3, 1).pixels, (std::vector<std::uint32_t>{1, 1, 2}));
    EXPECT_EQ(scaleImage(Image{4, 1, {1, 2, 3, 4}}, 2, 1).pixels, (std::vector<std::uint32_t>{1, 3}));
}

TEST_F(DrawingTest, AnImageAndTheCursorAreTheirPictureScaledToTheResolution) {
    const std::vector<Image> images = imagesOf(planet);
    const Image& natural = images.front();
    for (const double dpi : {96.0, 144.0}) {
        const std::vector<DrawOp>& ops = drawing.surface(Resolution(dpi));
        const ImageOp* image = nullptr;
        for (const DrawOp& op : ops)
            if (!image) image = std::get_if<ImageOp>(&op);
        ASSERT_TRUE(image);
        const int side = static_cast<int>(64 * dpi / 96);
        EXPECT_EQ(image->image->width, side);
        EXPECT_EQ(image->image->pixel(side - 1, side - 1), natural.pixel(31, 31));
    }
    w.setMouseIcon(&pictures::shuttleIcon());
    w.setMousePointer(MousePointer::Custom);
    const CursorShape shape = drawing.cursor(Resolution(144));
    ASSERT_TRUE(shape.image);
    EXPECT_EQ(shape.image->width, 48);
    EXPECT_EQ(shape.hotX, 24);
    EXPECT_EQ(drawing.cursor(Resolution(96)).image->width, 32);
}

struct FaceCase {
    std::set<std::string> installed;
    std::optional<std::string> glyphs;
    std::string name;
    std::string face;
    int stretch;
};

TEST(Fonts, TheNamedFaceThenTheSystemsThenTheStandInNarrowedThenAnother) {
    const FaceCase cases[] = {
        {{"ＭＳ Ｐゴシック", "IPAPGothic"}, {}, "ＭＳ Ｐゴシック", "ＭＳ Ｐゴシック", 100},
        {{"Meiryo UI", "IPAPGothic"}, {}, "ＭＳ Ｐゴシック", "Meiryo UI", 100},
        {{"IPAPGothic"}, {}, "@ＭＳ Ｐゴシック", "IPAPGothic", 92},
        {{"IPAGothic"}, {}, "ＭＳ Ｐゴシック", "IPAGothic", 92},
        {{"IPAGothic"}, {}, "ＭＳ 明朝", "IPAGothic", 100},
        {{}, "Noto Sans CJK JP", "System", "Noto Sans CJK JP", 92},
        {{}, {}, "ＭＳ 明朝", "ＭＳ 明朝", 100},
        {{}, {}, "Sans", "Sans", 100},
    };
    for (const FaceCase& c : cases) {
        FakeMeter meter;
        meter.installed = c.installed;
        meter.glyphs = c.glyphs;
        Lettering lettering(meter);
        const TextFace face = lettering.face({.name = c.name, .size = 9}, Resolution(96));
        EXPECT_EQ(face.family, c.face) << c.name;
        EXPECT_EQ(face.stretch, c.stretch) << c.name;
        EXPECT_EQ(face.pixelSize, 12);
    }
}

// A family counts as installed only with the glyphs of the font's
// character set, and the face drawn is the whole font: weight, italic,
// underline, strike-out and character set as the window named them.
TEST(Fonts, AFaceCountsOnlyWithTheFontsCharacterSetAndDrawsTheWholeFont) {
    struct ByCharset final : TextMeter {
        std::optional<std::string> installedFace(std::string_view family, int charset) override {
            asked.push_back(charset);
            const auto it = sets.find(std::string(family));
            if (it == sets.end() || !it->second.count(charset)) return std::nullopt;
            return it->first;
        }
        std::optional<std::string> faceWithGlyphs(std::string_view) override { return std::nullopt; }
        LineMeasure measure(const TextFace&, std::string_view) override { return {}; }
        // The Gothic a Latin font was renamed to: no Japanese glyphs.
        std::map<std::string, std::set<int>> sets{{"ＭＳ Ｐゴシック", {AnsiCharset}},
                                                  {"IPAPGothic", {AnsiCharset, ShiftJisCharset}}};
        std::vector<int> asked;
    } meter;
    Lettering lettering(meter);
    const Font japanese{.name = "ＭＳ Ｐゴシック", .size = 9, .weight = 600, .charset = ShiftJisCharset,
                        .italic = true, .underline = true, .strikeout = true};
    const TextFace face = lettering.face(japanese, Resolution(96));
    EXPECT_EQ(face, (TextFace{.family = "IPAPGothic", .pixelSize = 12, .stretch = 92, .weight = 600,
                              .charset = ShiftJisCharset, .italic = true, .underline = true, .strikeout = true}));
    Font latin = japanese;
    latin.charset = AnsiCharset;
    EXPECT_EQ(lettering.face(latin, Resolution(96)).family, "ＭＳ Ｐゴシック");
    EXPECT_EQ(lettering.face(latin, Resolution(96)).charset, AnsiCharset);
    EXPECT_NE(std::find(meter.asked.begin(), meter.asked.end(), AnsiCharset), meter.asked.end());
    Font unknown = japanese;
    unknown.charset = 3;
    EXPECT_THROW(lettering.face(unknown, Resolution(96)), std::invalid_argument);
}

} // namespace
