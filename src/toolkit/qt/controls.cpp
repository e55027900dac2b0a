// The controls of a window as Qt widgets, set from the model's properties.
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <stdexcept>

#include "toolkit/caption_line.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/window.h"
#include "toolkit/input.h"

namespace toolkit::qt {

namespace {
QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// The edges count from the line's start on the baseline, so ink above it has a negative top. They
// are inclusive, as QRect's are: ink 10 pixels wide from 0 has its right edge at 9.
Ink inkOf(const QFontMetrics& metrics, const QString& text) {
    const QRect r = metrics.tightBoundingRect(text);
    return {r.left(), r.top(), r.right(), r.bottom()};
}

// A label of a fixed size draws its caption's line where the model's rule
// puts it (toolkit/caption_line.h), narrower where it is too wide.
class BoxLabel final : public QLabel {
public:
    using QLabel::QLabel;
    void setFixedBox(bool fixed, Alignment alignment) {
        if (fixed == fixed_ && alignment == alignment_) return;
        fixed_ = fixed;
        alignment_ = alignment;
        update();
    }

protected:
    // Once the box is fixed QLabel draws nothing here, so the frame has to be drawn too. drawText
    // takes the baseline as its y, and the place found is relative to the contents rectangle,
    // hence the added corner.
    void paintEvent(QPaintEvent* event) override {
        if (!fixed_) return QLabel::paintEvent(event);
        QPainter painter(this);
        drawFrame(&painter);
        const QRect room = contentsRect();
        const QFontMetrics metrics(font());
        // Where QLabel would start the line: half an x in from a frame.
        const int indent = frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2 : 0;
        const LineOrigin at = placeCaptionLine({metrics.ascent(), metrics.horizontalAdvance(text()), inkOf(metrics, text())},
                                               room.width(), room.height(), alignment_, indent);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(room.left() + at.x, room.top() + at.baseline, text());
    }

private:
    bool fixed_ = false;
    Alignment alignment_ = Alignment::Left;
};

// Narrows the caption in steps of 2 until its ink fits: from 100 it tries 98, 96 and so on down to
// 52, and keeps 52 if nothing fits. It starts from the model's font and not the label's, so that
// an earlier narrowing does not carry over to a shorter caption. A stretch of 0 is Qt's for unset
// and is taken as 100.
void fitText(const Control& c, BoxLabel& l) {
    const bool fixed = !c.autoSize() && !c.caption().empty();
    l.setFixedBox(fixed, c.alignment());
    if (!fixed) return;
    QFont font = toQFont(c.font());
    const QString caption = QString::fromStdString(c.caption());
    for (int stretch = font.stretch() > 0 ? font.stretch() : 100; stretch > 50; stretch -= 2) {
        font.setStretch(stretch);
        if (captionFitsAcross(inkOf(QFontMetrics(font), caption), l.contentsRect().width())) break;
    }
    l.setFont(font);
}

Qt::Alignment toQt(Alignment a) {
    switch (a) {
    case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

} // namespace

// Only the widget's own background (for an option button its Button role):
// the faces of buttons inside a coloured window keep the style's colours.
void paintBackground(QWidget* w, std::optional<Rgb> color) {
    if (!color) return;
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), toQColor(*color));
    w->setPalette(p);
    // A plain child widget otherwise lets its parent's background through, whatever its own
    // palette says.
    w->setAutoFillBackground(true);
}

// Sets both roles because labels draw their text with WindowText and push buttons with ButtonText.
// Without a colour both go back to the application's standard for this kind of widget.
void paintText(QWidget* w, std::optional<Rgb> color) {
    QPalette p = w->palette();
    const QPalette standard = QApplication::palette(w);
    p.setColor(QPalette::WindowText, color ? toQColor(*color) : standard.color(QPalette::WindowText));
    p.setColor(QPalette::ButtonText, color ? toQColor(*color) : standard.color(QPalette::ButtonText));
    w->setPalette(p);
}

// Makes the widget for one control inside its container's widget, so a container has to be built
// before what it holds. The Qt parent owns the new widget; the peer's maps keep plain pointers.
// The click handlers hold the control by reference, so it must outlive them.
void QtWindowPeer::buildControl(Control& c) {
    QWidget* parent = c.container() ? widget(*c.container()) : top_;
    if (!parent) throw std::logic_error(c.name() + ": its container draws no controls");
    switch (c.kind()) {
    case ControlKind::Frame: {
        auto* f = new QFrame(parent);
        f->setFrameStyle(QFrame::Box | QFrame::Sunken);
        add(c, f);
        break;
    }
    case ControlKind::Label: {
        auto* l = new BoxLabel(parent);
        // Left to guess, QLabel would take a caption with tags in it for rich text.
        l->setTextFormat(Qt::PlainText);
        add(c, l);
        break;
    }
    case ControlKind::CommandButton: {
        auto* b = new QPushButton(parent);
        QObject::connect(b, &QPushButton::clicked, this, [&c] { Input::click(c); });
        add(c, b);
        break;
    }
    case ControlKind::OptionButton: {
        auto* r = new QRadioButton(parent);
        // Otherwise Qt would itself uncheck the neighbours under the same parent, behind the
        // model's back.
        r->setAutoExclusive(false);
        // Qt has already switched the button by the time clicked arrives, so it is first put back
        // to the model's value. setChecked emits no clicked, so this does not call itself again.
        QObject::connect(r, &QRadioButton::clicked, this, [&c, r] {
            r->setChecked(c.value()); // the model says which one is chosen
            Input::click(c);
        });
        add(c, r);
        break;
    }
    // No widget is made: the window's surface draws the picture, and applyImage hands it over.
    case ControlKind::Image:
        if (c.container()) throw std::logic_error(c.name() + ": images lie on the window's surface");
        break;
    case ControlKind::PictureBox: {
        auto* w = new QWidget(parent);
        w->setFocusPolicy(Qt::StrongFocus);
        add(c, w);
        break;
    }
    case ControlKind::Timer: break;
    }
}

void QtWindowPeer::add(Control& c, QWidget* w) {
    // A press on a label is the window's to route.
    if (c.windowless()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Tab moves the focus through the model, in the window's tab order.
    w->setFocusPolicy(c.canTakeFocus() ? Qt::StrongFocus : Qt::NoFocus);
    // Entered both ways, for widget() to go from control to widget and controlOf() back.
    widgets_[&c] = w;
    controls_[w] = &c;
}

// Null for a control that has no widget, such as a timer; apply relies on this to skip it.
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
    // Left stands for all four sides, since place sets the whole rectangle. Visible comes last, so
    // that a widget is not shown before its colours, font, text and place are set.
    for (ControlProp p : {ControlProp::BackColor, ControlProp::ForeColor, ControlProp::Font, ControlProp::Caption,
                          ControlProp::Picture, ControlProp::Enabled, ControlProp::Left, ControlProp::Visible})
        apply(c, p);
    if (auto* l = dynamic_cast<QLabel*>(widget(c))) {
        l->setAlignment(toQt(c.alignment()));
        if (c.singleBorder()) {
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l->setLineWidth(1);
        }
        // Fitted once more because a border set just above takes room from the contents, and the
        // fits made by apply came before it.
        if (auto* box = dynamic_cast<BoxLabel*>(l)) fitText(c, *box);
    }
}

void QtWindowPeer::apply(Control& c, ControlProp prop) {
    // Images have no widget, so they must be caught before the lookup below gives up on them.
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
        if (!c.transparent()) paintBackground(w, c.backColor());
        break;
    case ControlProp::ForeColor: paintText(w, c.foreColor()); break;
    case ControlProp::Font: w->setFont(toQFont(c.font())); break;
    case ControlProp::Caption: {
        const QString caption = QString::fromStdString(c.caption());
        if (auto* l = dynamic_cast<QLabel*>(w)) l->setText(caption);
        if (auto* b = dynamic_cast<QAbstractButton*>(w)) b->setText(caption);
        break;
    }
    case ControlProp::Value:
        if (auto* r = dynamic_cast<QRadioButton*>(w)) r->setChecked(c.value());
        break;
    case ControlProp::Picture: break;
    }
    // Any other change may alter the room, the text or the font. After Font this is essential: the
    // case above has just put the font back at its full width.
    if (auto* l = dynamic_cast<BoxLabel*>(w); l && prop != ControlProp::Visible && prop != ControlProp::ForeColor)
        fitText(c, *l);
}

// A picture fills its image's pixel rectangle, each pixel repeated as
// needed. Places and visibility are drawn at the next frame.
void QtWindowPeer::applyImage(const Control& c, int image, ControlProp prop) {
    if (prop != ControlProp::Picture && prop != ControlProp::Width && prop != ControlProp::Height) return;
    // Without a picture an empty pixmap is handed on, which clears what the surface held.
    QPixmap pixmap = c.picture() ? pictures_.pixmap(*c.picture()) : QPixmap();
    const QSize side = toQRect(resolution().toPixels(c.area())).size();
    // Fast transformation picks the nearest pixel and blends nothing: a picture 16 pixels wide in
    // a 32 pixel rectangle shows each one twice.
    if (!pixmap.isNull() && pixmap.size() != side)
        pixmap = pixmap.scaled(side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    top_->setImage(image, pixmap);
}

void QtWindowPeer::place(const Control& c, QWidget* w) {
    w->setGeometry(toQRect(resolution().toPixels(c.area())));
}

// One line of plain text, as a label draws it.
std::optional<PixelSize> QtWindowPeer::textExtent(const Font& font, const std::string& text) {
    // Measures the font as asked for, without the narrowing fitText may apply.
    const QFontMetrics metrics(toQFont(font));
    // Empty text still takes a line's height, with no width.
    if (text.empty()) return PixelSize{0, metrics.height()};
    const QSize size = metrics.size(Qt::TextSingleLine, QString::fromStdString(text));
    return PixelSize{size.width(), size.height()};
}

} // namespace toolkit::qt
