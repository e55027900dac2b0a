// The lock allocates nothing per frame: its handlers, the clock, the
// presentation of what moved and the drawing of each frame's region as
// layers (what the peers carry out), counted with a counting allocator
// over minutes of drift on the frame-paced test clock with a screen that
// draws.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/mirufea.h"
#include "support/quiet_peer.h"
#include "toolkit/contract/input.h"
#include "toolkit/drawing/drawing.h"
#include "toolkit/testing/test_clock.h"
#include "toolkit/testing/test_screen.h"

namespace {
std::atomic<long> allocations{0};
}

// The whole family of plain allocation functions, so that whatever the
// library allocates with one of them it frees with the matching other.
namespace {
void* counted(std::size_t size) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* countedOrThrow(std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return countedOrThrow(size); }
void* operator new[](std::size_t size) { return countedOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace toolkit;

// Text measured as one pixel a character: the lock shows none.
struct Meter final : TextMeter {
    std::optional<std::string> installedFace(std::string_view family, int) override { return std::string(family); }
    std::optional<std::string> faceWithGlyphs(std::string_view) override { return std::nullopt; }
    LineMeasure measure(const TextFace&, std::string_view text) override {
        const int n = static_cast<int>(text.size());
        return {1, 1, n, Ink{0, 0, n, 1}};
    }
};

// A screen that takes each frame's region and draws it from the model's
// layers, as a real one would.
struct FrameScreen final : QuietPeer {
    explicit FrameScreen(Window& w) : drawing(w, lettering) {}
    void present(std::span<const Area> region) override {
        ++frames;
        rects.clear();
        for (const Area& a : region) {
            area += a.width * a.height;
            rects.push_back(at.toPixels(a));
        }
        layered += drawing.layers(at, rects).has_value();
    }
    Meter meter;
    Lettering lettering{meter};
    toolkit::Drawing drawing;
    const Resolution at{96};
    std::vector<PixelRect> rects;
    long frames = 0, layered = 0;
    double area = 0;
};

struct Screens final : PeerFactory {
    std::unique_ptr<WindowPeer> createPeer(Window& w) override {
        auto peer = std::make_unique<FrameScreen>(w);
        last = peer.get();
        return peer;
    }
    FrameScreen* last = nullptr;
};

TEST(FrameAllocation, NoneWhileTheLockDrifts) {
    TestClock clock;
    clock.setRefresh(60);
    TestScreen screen{9600, 7200};
    Screens screens;
    Mirufea program{{clock, screen, &screens}};
    program.start();
    Input::click(program.form1().Selcmd1);
    Input::click(program.form1().Okcmd1);
    clock.advance(15000); // past the first cursor switch: everything has been made once

    const long before = allocations;
    const long frames = screens.last->frames, layered = screens.last->layered;
    for (int i = 0; i < 180 * 60; ++i) clock.advanceNs(16'666'667); // three minutes, frame by frame
    Input::mousePressed(*program.form2.get(), RightButton, 0, 10, 10);
    clock.advance(100);
    EXPECT_EQ(allocations - before, 0);
    EXPECT_GE(screens.last->frames - frames, 180 * 60);
    EXPECT_EQ(screens.last->layered - layered, screens.last->frames - frames) << "every frame drawn as layers";
}

} // namespace
