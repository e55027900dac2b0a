// Lengths on screens of the usual resolutions, and the size an auto-sized
// label takes from its caption as a peer measures it.
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/quiet_peer.h"
#include "support/table_window.h"
#include "toolkit/drawing/lettering.h"
#include "toolkit/contract/peer.h"
#include "toolkit/model/pixels.h"
#include "toolkit/model/program.h"
#include "toolkit/contract/input.h"
#include "toolkit/testing/test_clock.h"
#include "toolkit/testing/test_screen.h"

using namespace toolkit;

namespace {

TEST(Pixels, LengthsRectanglesAndFontsAtEachResolution) {
    struct Case {
        double dpi;
        double twipsPerPixel;
        int px480, px1000, pxHalf, pxMinus1000; // 480, 1000, half a pixel, -1000 twips
        PixelRect rect;                          // of {1000, 480, 480, 1000}
        int font9, font1425, font48;             // pixel heights of 9, 14.25 and 48 points
    };
    const Case cases[] = {
        {96, 15, 32, 67, 1, -67, {67, 32, 32, 67}, 12, 19, 64},
        {120, 12, 40, 83, 1, -83, {83, 40, 40, 83}, 15, 24, 80},
        {144, 10, 48, 100, 1, -100, {100, 48, 48, 100}, 18, 29, 96},
        {192, 7.5, 64, 133, 1, -133, {133, 64, 64, 133}, 24, 38, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const Resolution r(c.dpi);
        EXPECT_EQ(r.twipsPerPixel(), c.twipsPerPixel);
        EXPECT_EQ(r.toTwips(1), c.twipsPerPixel);
        EXPECT_EQ(r.toTwips(c.px480), 480);
        EXPECT_EQ(r.toPixels(480), c.px480);
        EXPECT_EQ(r.toPixels(1000), c.px1000);
        EXPECT_EQ(r.toPixels(c.twipsPerPixel / 2), c.pxHalf);
        EXPECT_EQ(r.toPixels(-1000), c.pxMinus1000);
        EXPECT_EQ(r.toPixels(Area{1000, 480, 480, 1000}), c.rect);
        EXPECT_EQ(r.fontHeight(9), c.font9);
        EXPECT_EQ(r.fontHeight(14.25), c.font1425);
        EXPECT_EQ(r.fontHeight(48), c.font48);
        EXPECT_EQ(r.fontHeight(0.1), 1); // never less than a pixel
    }
    // A resolution the screen does not report is no resolution: refused,
    // never taken as some other.
    for (const double dpi : {0.0, -96.0, std::nan("")}) EXPECT_THROW(Resolution{dpi}, std::invalid_argument) << dpi;
}

const ControlRow layout[] = {
    {.name = "Title", .kind = ControlKind::Label, .left = 120, .top = 240, .width = 2025, .height = 285,
     .caption = "abc", .autoSize = true},
    {.name = "Boxed", .kind = ControlKind::Label, .width = 900, .height = 900, .caption = "abcd",
     .singleBorder = true, .autoSize = true},
    {.name = "Fixed", .kind = ControlKind::Label, .width = 900, .height = 900, .caption = "abcdef"},
    {.name = "Empty", .kind = ControlKind::Label, .width = 900, .height = 900, .autoSize = true},
};

struct Labels : TableWindow {
    explicit Labels(Program& p) : TableWindow(p, {}, layout) {}
};

// Measures a character as one and a half times the face's pixel size,
// and a line as high as the face's characters and 4 pixels more; names
// every face installed; records what the model tells it.
struct HalfAgainMeter final : TextMeter {
    std::optional<std::string> installedFace(std::string_view family, int) override { return std::string(family); }
    std::optional<std::string> faceWithGlyphs(std::string_view) override { return std::nullopt; }
    LineMeasure measure(const TextFace& face, std::string_view text) override {
        return {face.pixelSize, face.pixelSize + 4, static_cast<int>(text.size()) * face.pixelSize * 3 / 2, {}};
    }
};

struct MeasuringPeer final : QuietPeer {
    MeasuringPeer(double& dpi, std::vector<std::string>& log, Lettering& lettering)
        : dpi(dpi), log(log), letters(lettering) {}
    Resolution monitorResolution() const override { return Resolution(dpi); }
    Lettering* lettering() override { return &letters; }
    void controlChanged(Control& c, ControlProp p) override {
        if (p == ControlProp::Width || p == ControlProp::Height)
            log.push_back(c.name() + (p == ControlProp::Width ? " width " : " height ") +
                          std::to_string(int(p == ControlProp::Width ? c.width() : c.height())));
    }
    double& dpi;
    std::vector<std::string>& log;
    Lettering& letters;
};

struct Measuring final : PeerFactory {
    std::unique_ptr<WindowPeer> createPeer(Window&) override {
        return std::make_unique<MeasuringPeer>(dpi, log, lettering);
    }
    double dpi = 96;
    std::vector<std::string> log;
    HalfAgainMeter meter;
    Lettering lettering{meter};
};

struct AutoSize : ::testing::Test {
    Labels& open(PeerFactory* peers) {
        program = std::make_unique<Program>(Platform{clock, screen, peers});
        ref = std::make_unique<FormRef<Labels>>(*program, [this] { return std::make_unique<Labels>(*program); });
        return (*ref)();
    }
    static Area size(const Control& c) { return {c.left(), c.top(), c.width(), c.height()}; }

    TestClock clock;
    TestScreen screen{9600, 7200};
    Measuring peers;
    std::unique_ptr<Program> program;
    std::unique_ptr<FormRef<Labels>> ref;
};

using Log = std::vector<std::string>;

TEST_F(AutoSize, AnAutoSizedLabelTakesItsCaptionsExtentAndABorderTwoPixelsMore) {
    Labels& w = open(&peers);
    // The window's font is 9 points: 18 pixels a character, 12 + 4 high.
    EXPECT_EQ(size(w.control("Title")), (Area{120, 240, 3 * 18 * 15, 16 * 15}));
    EXPECT_EQ(size(w.control("Boxed")), (Area{0, 0, (4 * 18 + 2) * 15, (16 + 2) * 15}));
    EXPECT_EQ(size(w.control("Empty")), (Area{0, 0, 0, 16 * 15}));
    EXPECT_EQ(size(w.control("Fixed")), (Area{0, 0, 900, 900}));
    // The peer hears of each new size like any other change.
    EXPECT_EQ(peers.log, (Log{"Title width 810", "Title height 240", "Boxed width 1110", "Boxed height 270",
                              "Empty width 0", "Empty height 240"}));
}

TEST_F(AutoSize, ACaptionOrFontChangeMeasuresAgainAtThePeersResolution) {
    Labels& w = open(&peers);
    Control& title = w.control("Title");
    peers.log.clear();
    title.setCaption("abcde");
    EXPECT_EQ(size(title), (Area{120, 240, 5 * 18 * 15, 16 * 15}));
    EXPECT_EQ(peers.log, (Log{"Title width 1350"}));
    title.setFontSize(15); // 30 pixels a character, 20 + 4 high
    EXPECT_EQ(size(title), (Area{120, 240, 5 * 30 * 15, 24 * 15}));
    // The window moved to a screen at 144 dpi: 10 twips a pixel, and the
    // font's characters 30 pixels high, 45 wide.
    peers.dpi = 144;
    Input::resolutionChanged(w, Resolution(144));
    EXPECT_EQ(size(title), (Area{120, 240, 5 * 45 * 10, 34 * 10}));
    EXPECT_EQ(size(w.control("Fixed")), (Area{0, 0, 900, 900}));
}

TEST_F(AutoSize, WithoutAPeerToMeasureALabelKeepsTheSizeOfItsLayout) {
    struct Blind final : PeerFactory {
        std::unique_ptr<WindowPeer> createPeer(Window&) override { return std::make_unique<QuietPeer>(); }
    } blind;
    for (PeerFactory* peers : {static_cast<PeerFactory*>(nullptr), static_cast<PeerFactory*>(&blind)}) {
        Labels& w = open(peers);
        Control& title = w.control("Title");
        title.setCaption("a much longer caption");
        title.setFontSize(48);
        Input::screenChanged(w);
        EXPECT_EQ(size(title), (Area{120, 240, 2025, 285}));
        ref.reset();
        program.reset();
    }
}

} // namespace
