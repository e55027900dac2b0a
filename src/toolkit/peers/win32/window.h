#pragma once
// A window on screen: a top-level window that carries out the model's
// drawing of it, with a child window for each control that takes input
// (command and option buttons) and for the frames that hold them and the
// picture box that takes the focus, which show the part of the drawing
// they cover. Input goes to the model's entry points, which own every rule.
#include <windows.h>

#include <map>
#include <memory>
#include <vector>
#include <unordered_map>

#include "toolkit/contract/peer.h"
#include "toolkit/peers/win32/clock.h"
#include "toolkit/peers/win32/fonts.h"
#include "toolkit/peers/win32/frame_timing.h"
#include "toolkit/peers/win32/paint.h"
#include "toolkit/peers/win32/pictures.h"
#include "toolkit/peers/win32/screen.h"
#include "toolkit/peers/win32/text.h"

namespace toolkit::win32 {

// The first button message waiting in the queue when a frame was last
// sent on: the press was made before then.
struct WaitingPress {
    UINT message = 0; // none
    DWORD time = 0;   // its message time
    Nanoseconds by = 0;
};

// What every window of the program shares: pictures, fonts, brushes, and
// the clock that must go on ticking while a window is dragged.
struct Resources {
    Win32Clock& clock;
    Win32Screen& screen;
    WaitingPress waitingPress;
    PictureCache pictures;
    FontCache fonts;
    std::map<COLORREF, HBRUSH> brushes;
    Win32TextMeter meter{fonts};
    Lettering lettering{meter};
    ~Resources();
    HBRUSH brush(COLORREF colour);
};

// Notes the button message now first in the queue as made by `seenAt`,
// when a button message was seen waiting as a frame was sent on
// (WaitingPress); with none seen, none. It handles no message, so it may
// be done in a frame.
void noteWaitingPress(Resources& res, std::optional<Nanoseconds> seenAt);

inline RECT toRect(const PixelRect& r) { return {r.left, r.top, r.right(), r.bottom()}; }
COLORREF colourOf(const std::optional<Rgb>& colour, int systemDefault);
extern const wchar_t* const topClass;
extern const wchar_t* const boxClass;
void registerClasses();
// The subclass procedure of the buttons' windows (reference data: the peer).
LRESULT CALLBACK buttonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR peer);

class Win32WindowPeer final : public WindowPeer {
public:
    Win32WindowPeer(Window& window, Resources& resources);
    ~Win32WindowPeer() override;

    void cursorChanged() override { applyCursor(); }
    void placementChanged() override { place(); }
    void controlChanged(Control& control, ControlProp prop) override;
    void show(Control* focus) override;
    void hide() override;
    void focusChanged(Control* focus) override;
    void present(std::span<const Area> region) override;
    // The resolution of the monitor the window shows on.
    Resolution monitorResolution() const override { return Resolution(dpiOf(hwnd_)); }
    void resolutionChanged() override;
    bool takesFrame() override { return true; } // GDI draws a frame whenever it is sent
    Lettering* lettering() override { return &res_.lettering; }

    Window& window() const { return window_; }
    // The top-level window exists (its first message).
    void created(HWND hwnd) { hwnd_ = hwnd; }
    // A key message for this window or one of its controls, before it is
    // dispatched; true when it is not to be dispatched.
    bool keyMessage(UINT message, WPARAM key, LPARAM lParam);
    // Windows moved the window to a monitor at `dpi`, and may suggest
    // where its frame goes there.
    void dpiChanged(int dpi, const RECT* suggested);

    // Window procedures: the top-level window, the windows of frames
    // and picture boxes (boxes), and what the buttons' windows answer
    // besides the system's (subclassed).
    LRESULT topMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT boxMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT buttonMessage(HWND button, UINT message, WPARAM wParam, LPARAM lParam);

private:
    // The window (window.cpp).
    void build();
    void place();
    void placeFrame(RECT clientArea);
    void applyCursor();
    void applyIcon();

    // The controls (controls.cpp).
    void buildControl(Control& c);
    void apply(Control& c, ControlProp prop);
    void placeControl(Control& c);
    void invalidate(const Control& c);
    Control* controlOf(HWND child) const;
    HWND childOf(const Control* c) const;
    RECT pixelRect(const Control& c) const;

    // Drawing (paint.cpp).
    void paint();
    void paintBox(HWND box, const Control& c);

    // Input (input.cpp).
    void mouse(UINT message, WPARAM wParam, LPARAM lParam);
    HCURSOR ownCursor();
    void renewCursor();
    LRESULT colours(WPARAM dc, LPARAM child);
    void restoreFocus();
    // Moves the keyboard focus for the model: the focus notifications this
    // causes are not the user's.
    void giveFocus(HWND target);
    bool userTakes(HWND to) const;

    Window& window_;
    Resources& res_;
    HWND hwnd_ = nullptr;
    HWND owner_ = nullptr; // keeps a window off the task bar
    std::unordered_map<const Control*, HWND> children_;
    std::unordered_map<HWND, Control*> controls_;
    Drawing drawing_;
    Surface surface_;
    std::vector<PixelRect> regionPixels_; // a frame's region in pixels, kept from frame to frame
    FrameTiming timing_;
    bool givingFocus_ = false;
    HWND pressedOn_ = nullptr; // the control a mouse press is on, while the system answers the press
};

} // namespace toolkit::win32
