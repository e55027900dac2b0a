#pragma once
// The Qt peer of a window: a top-level FormWidget (paint.h) that carries
// out the model's drawing of the window, and a child widget for each
// control that takes input (buttons), with invisible widgets holding them
// for frames and the focus for the picture box. It
// translates both ways (toolkit/contract/peer.h): the model's properties onto the
// widgets (window.cpp, controls.cpp), the widgets' events into the
// model's input (input.cpp).
#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>

#include "toolkit/contract/peer.h"
#include "toolkit/model/frame_pace.h"
#include "toolkit/peers/qt/fonts.h"
#include "toolkit/peers/qt/pictures.h"
#include "toolkit/peers/qt/paint.h"
#include "toolkit/peers/qt/screen.h"

namespace toolkit::qt {

// The look and fonts every window of the program is drawn with; call once
// the application object exists (run.cpp).
void setUpApplication();

class QtPeerFactory final : public PeerFactory {
public:
    // `paced` learns the pace the compositor shows covering windows'
    // frames at (the real clock follows it: toolkit/peers/qt/clock.h).
    explicit QtPeerFactory(std::function<void(const FramePace&)> paced = {}) : paced_(std::move(paced)) {}
    std::unique_ptr<WindowPeer> createPeer(Window& window) override;

private:
    std::function<void(const FramePace&)> paced_;
    QtTextMeter meter_;
    Lettering lettering_{meter_};
};

// The widgets outlive the peer briefly (deleted later); without their
// watcher they no longer reach the model.
class QtWindowPeer final : public QObject, public WindowPeer {
public:
    // `paced` learns the pace the window's frames are shown at.
    QtWindowPeer(Window& window, Lettering& lettering, const std::function<void(const FramePace&)>& paced);
    ~QtWindowPeer() override;

    void cursorChanged() override { applyCursor(); }
    void placementChanged() override { placeWindow(); }
    void controlChanged(Control& control, ControlProp prop) override;
    void show(Control* focus) override;
    void hide() override;
    void focusChanged(Control* focus) override;
    Resolution monitorResolution() const override { return resolutionOf(top_->screen()); }
    void resolutionChanged() override;
    Lettering* lettering() override { return &lettering_; }
    void present(std::span<const Area> region) override;
    bool takesFrame() override { return top_->takesFrame(); }
    // The model's drawing of the window.
    Drawing& drawing() { return drawing_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window (window.cpp).
    void buildWindow();
    void placeWindow();
    void applyCursor();
    void applyIcon();
    // Tells the model the resolution of the monitor the window is on now.
    void reportResolution();

    // The controls (controls.cpp).
    void buildControl(Control& c);
    void add(Control& c, QWidget* w);
    QWidget* widget(const Control& c) const;
    Control* controlOf(QObject* o) const;
    void update(Control& c);
    void apply(Control& c, ControlProp prop);
    void place(const Control& c, QWidget* w);
    // Redraws where the control showed and where it shows now.
    void redraw(const Control& c);

    // Input (input.cpp).
    bool translate(QObject* watched, QEvent* event);
    bool keyPress(QObject* watched, QKeyEvent* event);
    bool mousePress(QMouseEvent* event);
    bool mouseRelease(QMouseEvent* event);

    Window& window_;
    Lettering& lettering_;
    Drawing drawing_;
    FormWidget* top_;
    std::unordered_map<const Control*, QWidget*> widgets_;
    std::unordered_map<const QObject*, Control*> controls_;
};

} // namespace toolkit::qt
