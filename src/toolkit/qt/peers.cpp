/*
 * Shows a model window as a tree of Qt widgets and carries traffic both ways. Property changes
 * from the model are set on the widgets, while an event filter and the buttons' clicked signals
 * hand the user's input to the model. Construction makes the widgets, sets their properties and
 * only then starts watching them. Maps lead from controls to widgets and back; images have no
 * widget of their own and are known by a number within the top-level one. The model counts in
 * twips and Qt in pixels, so positions and sizes are converted wherever they cross.
 */
#include "toolkit/qt/peers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <stdexcept>
#include <unordered_map>

#include "toolkit/qt/cover.h"
#include "toolkit/qt/desktop.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/keys.h"
#include "toolkit/qt/screen.h"
#include "toolkit/qt/x11.h"

namespace toolkit::qt {

namespace {

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// Only the widget's own background (for an option button its Button role):
// the faces of buttons inside a coloured window keep the style's colours.
void paintBackground(QWidget* w, std::optional<Rgb> color) {
    if (!color) return;
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), toQColor(*color));
    w->setPalette(p);
    // A plain child widget does not fill its background by itself; without this the palette colour
    // would not show.
    w->setAutoFillBackground(true);
}

// No colour puts the application's standard back, so a colour set earlier is undone. Both roles
// are set because labels take their text colour from WindowText and push buttons from ButtonText.
void paintText(QWidget* w, std::optional<Rgb> color) {
    QPalette p = w->palette();
    const QPalette standard = QApplication::palette(w);
    p.setColor(QPalette::WindowText, color ? toQColor(*color) : standard.color(QPalette::WindowText));
    p.setColor(QPalette::ButtonText, color ? toQColor(*color) : standard.color(QPalette::ButtonText));
    w->setPalette(p);
}

// The top is named in each case because a QLabel otherwise centres its text vertically.
Qt::Alignment toQt(Alignment a) {
    switch (a) {
    case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

// Other buttons, such as back and forward, give 0 but are still reported to the model.
std::int16_t buttonOf(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
    }
}

// The peer translates: it watches its widgets' events and hands the input
// to the model, and sets its widgets from the model's properties. The
// widgets outlive it briefly (they may be delivering the very event that
// ended the window); without their watcher they no longer reach the model.
class QtWindowPeer final : public QObject, public WindowPeer {
public:
    // The order matters: controls are built in the window's order, so a container must come before
    // what it holds. Properties follow once all widgets exist. The filters go on last, over the
    // children present by then, so events raised while setting up are not taken for input.
    QtWindowPeer(Window& window, PictureCache& pictures, PaintCounts& counts)
        : window_(window), pictures_(pictures), top_(new FormWidget(counts)) {
        buildWindow();
        for (auto& c : window.controls()) buildControl(*c);
        for (auto& c : window.controls()) update(*c);
        for (QWidget* w : top_->findChildren<QWidget*>()) w->installEventFilter(this);
        top_->installEventFilter(this);
        watchScreens(*this, [this] { window_.screenChanged(); });
    }

    ~QtWindowPeer() override {
        top_->hide();
        // Deletion waits for the event loop, as one of these widgets may still be handling an
        // event further up the stack. The child widgets go with their parent.
        top_->deleteLater();
    }

    // Only the pointer and the placement are followed here; buildWindow reads the other settings
    // once.
    void windowChanged(WindowProp prop) override {
        switch (prop) {
        case WindowProp::MousePointer:
        case WindowProp::MouseIcon: applyCursor(); break;
        case WindowProp::Placement: placeWindow(); break;
        default: break;
        }
    }

    void controlChanged(Control& control, ControlProp prop) override { apply(control, prop); }

    // Placed before it is shown, so that it does not appear elsewhere first. The focus comes last,
    // once the window is shown and has asked to be activated.
    void show(Control* focus) override {
        placeWindow();
        if (window_.maximized())
            coverDesktop(*top_);
        else
            top_->show();
        top_->raise();
        top_->activateWindow();
        focusChanged(focus);
    }

    void hide() override { top_->hide(); }

    // Only images have an answer, and only while the window is visible. The area is what the
    // widget shows, converted back from whole pixels, so it can differ slightly from the model's
    // own figures.
    std::optional<Area> shownArea(const Control& c) const override {
        auto image = images_.find(&c);
        if (image == images_.end() || !top_->isVisible()) return std::nullopt;
        const QRect r = top_->shownRect(image->second);
        return Area{toTwips(r.x()), toTwips(r.y()), toTwips(r.width()), toTwips(r.height())};
    }

    // The control must have a widget, which images and timers have not. The FocusIn this causes
    // passes through eventFilter like any other, so the model is told of the focus it asked for.
    void focusChanged(Control* focus) override {
        if (focus) widget(*focus)->setFocus(Qt::TabFocusReason);
    }

protected:
    // Returning true keeps the event from the widget. Mouse events count only at the top-level
    // widget: a button handles its own press, while one that a child ignores travels up to the
    // window.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: return keyPress(watched, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        // Qt sends a double-click in place of the second press; without this case that press would
        // be lost.
        case QEvent::MouseButtonDblClick:
            if (watched == top_) return mousePress(static_cast<QMouseEvent*>(event));
            return false;
        case QEvent::MouseButtonRelease:
            if (watched == top_) return mouseRelease(static_cast<QMouseEvent*>(event));
            return false;
        case QEvent::FocusIn:
            if (Control* c = controlOf(watched)) window_.focusTaken(*c);
            return false;
        case QEvent::Close:
            if (watched != top_) return false;
            // Refused, so Qt does not close the window itself: whether it closes is the model's
            // decision.
            event->ignore();
            window_.closeRequested(); // last: the window may be gone after it
            return true;
        case QEvent::WindowStateChange:
            // Queued, so the model hears of it after Qt has finished the state change. With the
            // peer as context, the call is dropped if the peer is destroyed first.
            if (watched == top_ && (top_->windowState() & Qt::WindowMinimized))
                QMetaObject::invokeMethod(this, [this] { window_.minimized(); }, Qt::QueuedConnection);
            return false;
        default: return false;
        }
    }

private:
    // A key press is watched where it first arrives (the focused widget),
    // not again as it travels up to its parents.
    bool keyPress(QObject* watched, QKeyEvent* event) {
        QWidget* focus = QApplication::focusWidget();
        // The window itself is the first stop when nothing has the focus or the focus lies in
        // another window.
        if (watched != (focus && focus->window() == top_ ? focus : top_)) return false;
        // Taken here, or Qt would move the focus along its own chain. Shift+Tab may arrive as
        // Backtab or as Tab with Shift held; both go backwards.
        if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
            window_.tabPressed(event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier));
            return true;
        }
        // The focused control still gets the key after the window's turn.
        window_.keyPressed(keyCodeOf(*event), shiftStateOf(event->modifiers()));
        return false;
    }

    // Positions are relative to the top-level widget, also for a press that travelled up from a
    // child, as Qt maps it on the way.
    bool mousePress(QMouseEvent* event) {
        const QPointF p = event->position();
        window_.mousePressed(buttonOf(event->button()), shiftStateOf(event->modifiers()),
                             static_cast<float>(toTwips(p.x())), static_cast<float>(toTwips(p.y())));
        return true;
    }

    bool mouseRelease(QMouseEvent* event) {
        const QPointF p = event->position();
        window_.mouseReleased(buttonOf(event->button()), static_cast<float>(toTwips(p.x())),
                              static_cast<float>(toTwips(p.y())));
        return true;
    }

    void buildWindow() {
        const WindowSettings& s = window_.settings();
        Qt::WindowFlags flags = Qt::Window;
        if (s.border == BorderStyle::None) flags |= Qt::FramelessWindowHint;
        if (window_.maximized()) flags |= coverFlags();
        // Set while the window is still hidden: Qt hides a visible window when its flags change.
        top_->setWindowFlags(flags);
        top_->setWindowTitle(QString::fromStdString(s.caption));
        if (s.icon) top_->setWindowIcon(pictures_.icon(*s.icon));
        paintBackground(top_, s.backColor);
        paintText(top_, s.foreColor);
        top_->setFont(toQFont(s.font));
        placeWindow();
        if (!s.showInTaskbar) keepOffTaskbar(*top_);
        applyCursor();
        nameWindow(*top_);
    }

    void buildControl(Control& c) {
        QWidget* parent = c.container() ? widget(*c.container()) : top_;
        // The container has no widget if it is an image or a timer, or if it comes later in the
        // window's list.
        if (!parent) throw std::logic_error(c.name() + ": its container draws no controls");
        switch (c.kind()) {
        case ControlKind::Frame: {
            auto* f = new QFrame(parent);
            f->setFrameStyle(QFrame::Box | QFrame::Sunken);
            add(c, f);
            break;
        }
        case ControlKind::Label: {
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            // Labels are drawn on the window's surface: a press on one is
            // the window's to route.
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            add(c, l);
            break;
        }
        case ControlKind::CommandButton: {
            auto* b = new QPushButton(parent);
            // Fires for the mouse and the keyboard alike. The control is captured by reference and
            // must live as long as the connection, which ends with the peer.
            QObject::connect(b, &QPushButton::clicked, this, [&c] { c.click(); });
            add(c, b);
            break;
        }
        case ControlKind::OptionButton: {
            auto* r = new QRadioButton(parent);
            // Otherwise Qt would uncheck the neighbouring buttons itself, behind the model's back.
            r->setAutoExclusive(false);
            QObject::connect(r, &QRadioButton::clicked, this, [&c, r] {
                // Qt has already toggled the button when clicked arrives, so it is first put back
                // to the model's value. A new choice shows once the model reports
                // ControlProp::Value.
                r->setChecked(c.value()); // the model says which one is chosen
                c.click();
            });
            add(c, r);
            break;
        }
        case ControlKind::Image:
            if (c.container()) throw std::logic_error(c.name() + ": images lie on the window's surface");
            // The number names the image in later calls to the top-level widget.
            images_[&c] = top_->addImage();
            break;
        case ControlKind::PictureBox: {
            auto* w = new QWidget(parent);
            w->setFocusPolicy(Qt::StrongFocus);
            add(c, w);
            break;
        }
        // A timer shows nothing: it gets no widget, and apply passes over it.
        case ControlKind::Timer: break;
        }
    }

    // Enters the widget in both maps, which must agree: one serves changes from the model, the
    // other events from Qt.
    void add(Control& c, QWidget* w) {
        // Tab moves the focus through the model, in the window's tab order.
        w->setFocusPolicy(c.canTakeFocus() ? Qt::StrongFocus : Qt::NoFocus);
        widgets_[&c] = w;
        controls_[w] = &c;
    }

    QWidget* widget(const Control& c) const {
        auto it = widgets_.find(&c);
        return it == widgets_.end() ? nullptr : it->second;
    }
    // Null for the top-level widget and for any child that stands for no control.
    Control* controlOf(QObject* o) const {
        auto it = controls_.find(o);
        return it == controls_.end() ? nullptr : it->second;
    }

    // Sets every property of a control's widget.
    void update(Control& c) {
        // Left stands for all four position properties, since place sets the whole geometry. It
        // follows Font and Caption, on which an automatic size depends, and Visible comes last,
        // when the rest is in place.
        for (ControlProp p : {ControlProp::BackColor, ControlProp::ForeColor, ControlProp::Font, ControlProp::Caption,
                              ControlProp::Picture, ControlProp::Enabled, ControlProp::Left, ControlProp::Visible})
            apply(c, p);
        // Alignment and border are set only here; apply has no case for them.
        if (auto* l = dynamic_cast<QLabel*>(widget(c))) {
            l->setAlignment(toQt(c.alignment()));
            if (c.singleBorder()) {
                l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                l->setLineWidth(1);
            }
        }
    }

    void apply(Control& c, ControlProp prop) {
        // Images are looked up first, as they have no entry among the widgets.
        if (auto image = images_.find(&c); image != images_.end()) return applyImage(c, image->second, prop);
        QWidget* w = widget(c);
        if (!w) return;
        switch (prop) {
        case ControlProp::Left:
        case ControlProp::Top:
        case ControlProp::Width:
        case ControlProp::Height: place(c, w); break;
        case ControlProp::Visible: w->setVisible(c.visible()); break;
        case ControlProp::Enabled: w->setEnabled(c.enabled()); break;
        case ControlProp::BackColor:
            // A transparent control gets no fill of its own, so what lies beneath shows through.
            if (!c.transparent()) paintBackground(w, c.backColor());
            break;
        case ControlProp::ForeColor: paintText(w, c.foreColor()); break;
        case ControlProp::Font:
            w->setFont(toQFont(c.font()));
            // A new font or caption changes the size the text needs, so an automatically sized
            // control is measured again.
            if (c.autoSize()) place(c, w);
            break;
        case ControlProp::Caption: {
            const QString caption = QString::fromStdString(c.caption());
            if (auto* l = dynamic_cast<QLabel*>(w)) l->setText(caption);
            if (auto* b = dynamic_cast<QAbstractButton*>(w)) b->setText(caption);
            if (c.autoSize()) place(c, w);
            break;
        }
        case ControlProp::Value:
            // setChecked does not emit clicked, so a value set by the model does not come back as
            // a click.
            if (auto* r = dynamic_cast<QRadioButton*>(w)) r->setChecked(c.value());
            break;
        case ControlProp::Picture: break;
        }
    }

    // Left and Top each move the image to its full position. Width and Height have no effect here.
    void applyImage(const Control& c, int image, ControlProp prop) {
        switch (prop) {
        case ControlProp::Left:
        case ControlProp::Top: top_->moveImage(image, QPoint(toPixels(c.left()), toPixels(c.top()))); break;
        case ControlProp::Visible: top_->showImage(image, c.visible()); break;
        // Without a picture an empty pixmap replaces the old one.
        case ControlProp::Picture: top_->setImage(image, c.picture() ? pictures_.pixmap(*c.picture()) : QPixmap()); break;
        default: break;
        }
    }

    // With automatic size Qt decides: adjustSize takes the widget's preferred size, and the result
    // is reported to the model in twips. Otherwise the model's width and height hold.
    void place(Control& c, QWidget* w) {
        const QPoint at(toPixels(c.left()), toPixels(c.top()));
        if (c.autoSize()) {
            w->move(at);
            w->adjustSize();
            c.autoSized(static_cast<float>(toTwips(w->width())), static_cast<float>(toTwips(w->height())));
        } else {
            w->setGeometry(QRect(at, QSize(toPixels(c.width()), toPixels(c.height()))));
        }
    }

    void placeWindow() {
        const Area a = window_.clientArea();
        // The model's area counts from the desktop's origin, which need not be Qt's (0, 0).
        // setGeometry leaves out the window frame, so this is the client area.
        const QRect r(desktopOrigin() + QPoint(toPixels(a.left), toPixels(a.top)),
                      QSize(toPixels(a.width), toPixels(a.height)));
        top_->setGeometry(r);
        // Only for a window already on screen; show calls coverDesktop once it has placed the
        // window.
        if (window_.maximized() && top_->isVisible()) spanAllMonitors(*top_);
    }

    // A custom pointer needs both the setting and an icon; any other combination falls back to the
    // default cursor.
    void applyCursor() {
        const WindowSettings& s = window_.settings();
        if (s.mousePointer == MousePointer::Custom && s.mouseIcon)
            top_->setCursor(pictures_.cursor(*s.mouseIcon, top_->devicePixelRatioF()));
        else
            top_->unsetCursor();
    }

    Window& window_;
    // Held by reference, so the cache must outlive the peer.
    PictureCache& pictures_;
    // Has no parent to delete it; the destructor hands it to deleteLater.
    FormWidget* top_;
    std::unordered_map<const Control*, QWidget*> widgets_;
    std::unordered_map<const QObject*, Control*> controls_;
    std::unordered_map<const Control*, int> images_;
};

} // namespace

// The factory passes the same cache and counts to each peer it makes.
std::unique_ptr<WindowPeer> QtPeerFactory::createPeer(Window& window) {
    return std::make_unique<QtWindowPeer>(window, pictures_, counts_);
}

} // namespace toolkit::qt
