// surface_check SCREENSHOT LEFT TOP SCENE [TOLERANCE [own-advances]]
//
// Compares a screenshot of the real program's set-up window (its client
// area at LEFT, TOP) with the model's drawing of it, rendered here by a
// renderer of this test's own: every pixel the same, but where a line of
// text is drawn, whose ink must have the same bounding box within
// TOLERANCE pixels (default 1: the fonts' rasterisers may differ); with
// "own-advances", for a platform that measures text itself, a line's
// width may differ by a tenth, its aligned side within TOLERANCE. Left
// out: the buttons, which are the platform's own, and wherever the
// animated title can be. SCENE: "setup" as opened, or "setup-select" after
// "Select". Status 0 when they agree; 1 with the differences on stdout.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/mirufea.h"
#include "toolkit/contract/input.h"
#include "toolkit/model/clock.h"
#include "toolkit/contract/peer.h"
#include "toolkit/peers/qt/fonts.h"
#include "toolkit/model/screen.h"
#include "toolkit/testing/test_clock.h"
#include "toolkit/testing/test_screen.h"
#include "window/model_render.h"

namespace {

using namespace toolkit;

// A window seen only by the model: drawn at 96 dpi, text measured by Qt.
struct ModelPeer final : WindowPeer {
    explicit ModelPeer(Lettering& l) : letters(l) {}
    void cursorChanged() override {}
    void placementChanged() override {}
    void controlChanged(Control&, ControlProp) override {}
    void show(Control*) override {}
    void hide() override {}
    void focusChanged(Control*) override {}
    void present(std::span<const Area>) override {}
    Resolution monitorResolution() const override { return Resolution(96); }
    void resolutionChanged() override {}
    bool takesFrame() override { return true; }
    Lettering* lettering() override { return &letters; }
    Lettering& letters;
};

struct ModelPeers final : PeerFactory {
    std::unique_ptr<WindowPeer> createPeer(Window&) override { return std::make_unique<ModelPeer>(lettering); }
    qt::QtTextMeter meter;
    Lettering lettering{meter};
};

// The box around the pixels of `box` where `image` differs from `bare`.
QRect ink(const QImage& image, const QImage& bare, QRect box) {
    QRect found;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixel(x, y) != bare.pixel(x, y)) found |= QRect(x, y, 1, 1);
    return found;
}

int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The ink's own colour: that of its pixel least like what lies beneath.
QRgb inkColour(const QImage& image, const QImage& bare, QRect box) {
    QRgb found = 0;
    int most = -1;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (const int d = distance(image.pixel(x, y), bare.pixel(x, y)); d > most) {
                most = d;
                found = image.pixel(x, y);
            }
    return found;
}

// The same box within `by` pixels. Another platform's text measures its
// own advances (GDI rounds each glyph's to a pixel): there a line may be
// up to a tenth wider or narrower, and only the side its alignment holds
// still (left, centre or right) is within `by`.
bool near(const QRect& a, const QRect& b, int by, bool ownAdvances) {
    const auto within = [by](int x, int y) { return std::abs(x - y) <= by; };
    if (!within(a.top(), b.top()) || !within(a.bottom(), b.bottom())) return false;
    if (!ownAdvances) return within(a.left(), b.left()) && within(a.right(), b.right());
    const bool anchored = within(a.left(), b.left()) || within(a.right(), b.right()) ||
                          within(a.left() + a.right(), b.left() + b.right());
    return anchored && std::abs(a.width() - b.width()) <= by + b.width() / 10;
}

std::string describe(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
           std::to_string(r.y());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: surface_check SCREENSHOT LEFT TOP setup|setup-select [TOLERANCE [own-advances]]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QImage shot = QImage(argv[1]).convertToFormat(QImage::Format_RGB32);
    const QPoint origin(std::atoi(argv[2]), std::atoi(argv[3]));
    const bool select = std::string(argv[4]) == "setup-select";
    const int tolerance = argc > 5 ? std::atoi(argv[5]) : 1;
    const bool ownAdvances = argc > 6 && std::string(argv[6]) == "own-advances";

    TestClock clock;
    TestScreen screen(1024 * 15, 768 * 15);
    ModelPeers peers;
    Mirufea program({clock, screen, &peers});
    program.start();
    Form1& setup = *program.form1.get();
    if (select) toolkit::Input::click(setup.Selcmd1);
    const Resolution at{96};
    Drawing drawing(setup, peers.lettering);

    // Left out: where the title shows in a whole cycle of its animation,
    // and the buttons.
    QRegion ignored;
    for (int t = 0; t < 40000; t += 50) {
        clock.advance(50);
        if (auto r = drawing.placeOf(setup.Titlbl1, at)) ignored += rectOf(*r);
    }
    for (const auto& c : setup.controls())
        if (c->kind() == ControlKind::CommandButton || c->kind() == ControlKind::OptionButton)
            if (auto r = drawing.placeOf(*c, at)) ignored += rectOf(*r);

    const std::vector<DrawOp> ops = drawing.surface(at);
    const QSize size = rectOf(std::get<FillOp>(ops.front()).rect).size();
    const QImage model = render(ops, size, true), bare = render(ops, size, false);
    const QImage screenImage = shot.copy(QRect(origin, size));
    if (screenImage.size() != size) {
        std::printf("the screenshot holds no %dx%d window at %d,%d\n", size.width(), size.height(), origin.x(),
                    origin.y());
        return 1;
    }
    QRegion text;
    int faults = 0, lines = 0;
    for (const DrawOp& op : ops)
        if (auto* t = std::get_if<TextOp>(&op)) {
            const QRect box = rectOf(t->clip) & QRect(QPoint(), size);
            if (ignored.intersects(box)) continue;
            text += box;
            ++lines;
            const QRect drawn = ink(screenImage, bare, box), wanted = ink(model, bare, box);
            if (wanted.isEmpty() || drawn.isEmpty() || !near(drawn, wanted, tolerance, ownAdvances)) {
                std::printf("\"%s\": ink at %s on the screen, %s in the model\n", t->text.c_str(),
                            describe(drawn).c_str(), describe(wanted).c_str());
                ++faults;
            } else if (const QRgb c = inkColour(screenImage, bare, box); distance(c, colourOf(t->color).rgb()) > 48) {
                std::printf("\"%s\": ink of colour #%06x on the screen, #%06x in the model\n", t->text.c_str(),
                            c & 0xffffff, colourOf(t->color).rgb() & 0xffffff);
                ++faults;
            }
        }
    long exact = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            if (ignored.contains(QPoint(x, y)) || text.contains(QPoint(x, y))) continue;
            ++exact;
            if (screenImage.pixel(x, y) == model.pixel(x, y)) continue;
            if (faults++ < 20)
                std::printf("pixel %d,%d: #%06x on the screen, #%06x in the model\n", x, y,
                            screenImage.pixel(x, y) & 0xffffff, model.pixel(x, y) & 0xffffff);
        }
    std::printf("%ld pixels compared exactly, %d lines of text by their ink: %d differences\n", exact, lines, faults);
    return faults == 0 ? 0 : 1;
}
