#pragma once
// The Qt peer of a window: a top-level FormWidget (paint.h) that draws the
// window's surface and its images, and a child widget for each control
// that is a window of its own (frames, buttons, the picture box). It
// translates both ways (toolkit/peer.h): the model's properties onto the
// widgets (window.cpp, controls.cpp), the widgets' events into the
// model's input (input.cpp).
#include <QObject>
#include <QWidget>
#include <memory>
#include <span>
#include <unordered_map>

#include "toolkit/peer.h"
#include "toolkit/qt/pictures.h"
#include "toolkit/qt/paint.h"
#include "toolkit/qt/screen.h"

namespace toolkit::qt {

// The look and fonts every window of the program is drawn with; call once
// the application object exists (run.cpp).
void setUpApplication();

class QtPeerFactory final : public PeerFactory {
public:
    std::unique_ptr<WindowPeer> createPeer(Window& window) override;
    // What every window painted so far.
    const PaintCounts& paintCounts() const { return counts_; }

private:
    PictureCache pictures_;
    PaintCounts counts_;
};

// A widget's background (left to the style without a colour) and text
// colours, from the model's (controls.cpp).
void paintBackground(QWidget* w, std::optional<Rgb> color);
void paintText(QWidget* w, std::optional<Rgb> color);

// The widgets outlive the peer briefly (deleted later); without their
// watcher they no longer reach the model.
class QtWindowPeer final : public QObject, public WindowPeer {
public:
    QtWindowPeer(Window& window, PictureCache& pictures, PaintCounts& counts);
    ~QtWindowPeer() override;

    void windowChanged(WindowProp prop) override;
    void controlChanged(Control& control, ControlProp prop) override;
    void show(Control* focus) override;
    void hide() override;
    void focusChanged(Control* focus) override;
    Resolution resolution() const override { return qt::resolution(); }
    std::optional<PixelSize> textExtent(const Font& font, const std::string& text) override;
    void present(std::span<const Area> region) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window (window.cpp).
    void buildWindow();
    void placeWindow();
    void applyCursor();

    // The controls (controls.cpp).
    void buildControl(Control& c);
    void add(Control& c, QWidget* w);
    QWidget* widget(const Control& c) const;
    Control* controlOf(QObject* o) const;
    void update(Control& c);
    void apply(Control& c, ControlProp prop);
    void applyImage(const Control& c, int image, ControlProp prop);
    void place(const Control& c, QWidget* w);

    // Input (input.cpp).
    bool translate(QObject* watched, QEvent* event);
    bool keyPress(QObject* watched, QKeyEvent* event);
    bool mousePress(QMouseEvent* event);
    bool mouseRelease(QMouseEvent* event);

    Window& window_;
    PictureCache& pictures_;
    FormWidget* top_;
    std::unordered_map<const Control*, QWidget*> widgets_;
    std::unordered_map<const QObject*, Control*> controls_;
    std::unordered_map<const Control*, int> images_;
};

} // namespace toolkit::qt
