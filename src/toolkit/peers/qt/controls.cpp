// The controls of a window: Qt widgets for the buttons, and widgets that
// hold a frame control's buttons or the picture box's focus and show the
// model's drawing under them; labels, images, and the look of frame controls and the
// picture box are the model's drawing (paint.cpp).
#include <QAbstractButton>
#include <QApplication>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

#include "toolkit/peers/qt/window.h"
#include "toolkit/contract/input.h"

namespace toolkit::qt {

namespace {

// An option button's own colours where the model sets them, the style's
// where not.
void paintColours(QWidget* w, const Control& c) {
    QPalette p = w->palette();
    const QPalette standard = QApplication::palette(w);
    p.setColor(w->backgroundRole(), c.backColor() ? toQColor(*c.backColor()) : standard.color(w->backgroundRole()));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        p.setColor(role, c.foreColor() ? toQColor(*c.foreColor()) : standard.color(role));
    w->setPalette(p);
    w->setAutoFillBackground(c.backColor().has_value());
}

// A frame control or the picture box: a widget that shows the part of the
// window's drawing it covers (the frame control's look included), and
// holds its buttons or the picture box's focus.
class Holder final : public QWidget {
public:
    Holder(QWidget* parent, FormWidget& top) : QWidget(parent), top_(top) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override { top_.drawUnder(*this, event->region()); }
    // The focus shows nowhere on it.
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

private:
    FormWidget& top_;
};

} // namespace

void QtWindowPeer::buildControl(Control& c) {
    QWidget* parent = c.container() ? widget(*c.container()) : top_;
    if (!parent) throw std::logic_error(c.name() + ": its container draws no controls");
    switch (c.kind()) {
    case ControlKind::Frame:
    case ControlKind::PictureBox: add(c, new Holder(parent, *top_)); break;
    case ControlKind::CommandButton: {
        auto* b = new QPushButton(parent);
        QObject::connect(b, &QPushButton::clicked, this, [&c] { Input::click(c); });
        add(c, b);
        break;
    }
    case ControlKind::OptionButton: {
        auto* r = new QRadioButton(parent);
        r->setAutoExclusive(false);
        QObject::connect(r, &QRadioButton::clicked, this, [&c, r] {
            r->setChecked(c.value()); // the model says which one is chosen
            Input::click(c);
        });
        add(c, r);
        break;
    }
    case ControlKind::Label: break;
    case ControlKind::Image:
        if (c.container()) throw std::logic_error(c.name() + ": images lie on the window's surface");
        break;
    case ControlKind::Timer: break;
    }
}

void QtWindowPeer::add(Control& c, QWidget* w) {
    // Tab moves the focus through the model, in the window's tab order.
    w->setFocusPolicy(c.canTakeFocus() ? Qt::StrongFocus : Qt::NoFocus);
    widgets_[&c] = w;
    controls_[w] = &c;
}

QWidget* QtWindowPeer::widget(const Control& c) const {
    auto it = widgets_.find(&c);
    return it == widgets_.end() ? nullptr : it->second;
}
Control* QtWindowPeer::controlOf(QObject* o) const {
    auto it = controls_.find(o);
    return it == controls_.end() ? nullptr : it->second;
}

// Sets every property of a control's widget.
void QtWindowPeer::update(Control& c) {
    for (ControlProp p : {ControlProp::BackColor, ControlProp::Font, ControlProp::Caption, ControlProp::Enabled,
                          ControlProp::Left, ControlProp::Visible})
        apply(c, p);
}

void QtWindowPeer::apply(Control& c, ControlProp prop) {
    // Images are drawn at the next screen frame, where it presents them.
    if (c.kind() != ControlKind::Image) redraw(c);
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
    case ControlProp::ForeColor:
        if (c.kind() == ControlKind::OptionButton) paintColours(w, c);
        break;
    case ControlProp::Font: w->setFont(toQFont(lettering_.face(c.font(), window_.resolution()))); break;
    case ControlProp::Caption:
        if (auto* b = dynamic_cast<QAbstractButton*>(w)) b->setText(QString::fromStdString(c.caption()));
        break;
    case ControlProp::Value:
        if (auto* r = dynamic_cast<QRadioButton*>(w)) r->setChecked(c.value());
        break;
    case ControlProp::Picture: break;
    }
}

void QtWindowPeer::place(const Control& c, QWidget* w) {
    w->setGeometry(toQRect(window_.resolution().toPixels(c.area())));
}

// Labels, frame controls and the picture box: their old and new places on
// the surface (a frame control's buttons are widgets of their own).
void QtWindowPeer::redraw(const Control& c) {
    if (c.kind() != ControlKind::Label && c.kind() != ControlKind::Frame && c.kind() != ControlKind::PictureBox)
        return;
    for (const PixelRect& r : drawing_.redrawOf(c, window_.resolution())) top_->update(toQRect(r));
    // A frame control's widget shows what lies in it.
    if (QWidget* holder = c.container() ? widget(*c.container()) : nullptr) holder->update();
}

} // namespace toolkit::qt
