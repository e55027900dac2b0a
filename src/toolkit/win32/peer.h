#pragma once
// A window on screen: a top-level window with a child window for each
// control that is a window of its own (frames, command and option buttons,
// the picture box). Labels and images are drawn by the top-level window
// itself. Input goes to the model's entry points, which own every rule.
#include <windows.h>

#include <map>
#include <unordered_map>

#include "toolkit/peer.h"
#include "toolkit/win32/clock.h"
#include "toolkit/win32/fonts.h"
#include "toolkit/win32/pictures.h"

namespace toolkit::win32 {

// What every window of the program shares: pictures, fonts, brushes, and
// the clock that must go on ticking while a window is dragged.
struct Resources {
    Win32Clock& clock;
    PictureCache pictures;
    FontCache fonts;
    std::map<COLORREF, HBRUSH> brushes;
    ~Resources();
    HBRUSH brush(COLORREF colour);
};

COLORREF colourOf(const std::optional<Rgb>& colour, int systemDefault);
extern const wchar_t* const topClass;
extern const wchar_t* const boxClass;
void registerClasses();

class Win32WindowPeer final : public WindowPeer {
public:
    Win32WindowPeer(Window& window, Resources& resources);
    ~Win32WindowPeer() override;

    void windowChanged(WindowProp prop) override;
    void controlChanged(Control& control, ControlProp prop) override;
    void show(Control* focus) override;
    void hide() override;
    void focusChanged(Control* focus) override;

    Window& window() const { return window_; }
    // The top-level window exists (its first message).
    void created(HWND hwnd) { hwnd_ = hwnd; }
    // A key press on this window or one of its controls, before it is
    // dispatched; true when the toolkit used it (Tab moves the focus).
    bool keyPressed(WPARAM key);
    // Windows moved the window to a monitor at another resolution (dpi.cpp).
    void rescale(int dpi, const RECT* suggested);

    // Window procedures: the top-level window and the windows of frames
    // and picture boxes (boxes).
    LRESULT topMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT boxMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void build();
    void buildControl(Control& c);
    void apply(Control& c, ControlProp prop);
    void place();
    void placeControl(Control& c);
    void autoSize(Control& c);
    void applyCursor();
    void applyIcon();
    void invalidate(const Control& c);
    Control* controlOf(HWND child) const;
    HWND childOf(const Control* c) const;
    RECT pixelRect(const Control& c) const;

    // Drawing (paint.cpp).
    void paint();
    void paintSurface(HDC dc, const RECT& area);
    void paintLabel(HDC dc, const Control& c, RECT r);
    void paintBox(HWND box);
    SIZE measureLabel(const Control& c);

    // Input (messages.cpp).
    void mouse(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT colours(WPARAM dc, LPARAM child);
    void restoreFocus();

    Window& window_;
    Resources& res_;
    HWND hwnd_ = nullptr;
    std::unordered_map<const Control*, HWND> children_;
    std::unordered_map<HWND, Control*> controls_;
    std::unordered_map<const Control*, RECT> drawn_; // labels and images: where they were last drawn
};

} // namespace toolkit::win32
