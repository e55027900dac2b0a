#include "toolkit/qt/peers.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <unordered_map>

#include "toolkit/qt/fonts.h"
#include "toolkit/qt/screen.h"
#include "toolkit/qt/widgets.h"
#include "toolkit/qt/x11.h"

namespace toolkit::qt {

namespace {

QColor toQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

void paintBackground(QWidget* w, std::optional<Rgb> color) {
    if (!color) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(*color));
    p.setColor(QPalette::Button, toQColor(*color));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void paintText(QWidget* w, std::optional<Rgb> color) {
    QPalette p = w->palette();
    const QColor c = color ? toQColor(*color) : QApplication::palette().color(QPalette::WindowText);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, color ? c : QApplication::palette().color(QPalette::ButtonText));
    w->setPalette(p);
}

Qt::Alignment toQt(Alignment a) {
    switch (a) {
    case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

class QtWindowPeer final : public WindowPeer {
public:
    QtWindowPeer(Window& window, PictureCache& pictures)
        : window_(window), pictures_(pictures), alive_(std::make_shared<bool>(true)),
          top_(new FormWidget(window, alive_)) {
        buildWindow();
        for (auto& c : window.controls()) buildControl(*c);
        for (auto& c : window.controls()) {
            QWidget* w = widgets_.at(c.get());
            w->installEventFilter(top_);
            update(*c);
        }
        top_->installEventFilter(top_);
        screenWatch_ = QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, top_, [this] { coverScreen(); });
        watchScreen(QGuiApplication::primaryScreen());
    }

    ~QtWindowPeer() override {
        *alive_ = false;
        QObject::disconnect(screenWatch_);
        QObject::disconnect(geometryWatch_);
        top_->hide();
        // The widget may be delivering the event that unloads the window.
        top_->deleteLater();
    }

    void windowChanged(WindowProp prop) override {
        switch (prop) {
        case WindowProp::MousePointer:
        case WindowProp::MouseIcon: applyCursor(); break;
        default: break;
        }
    }

    void controlChanged(Control& control, ControlProp prop) override { apply(control, prop); }

    void show(Control* focus) override {
        if (maximized()) {
            coverScreen();
            top_->showFullScreen();
        } else {
            top_->show();
        }
        top_->raise();
        top_->activateWindow();
        if (focus) widgets_.at(focus)->setFocus(Qt::OtherFocusReason);
    }

private:
    bool maximized() const { return window_.settings().state == WindowState::Maximized; }

    void buildWindow() {
        const WindowSettings& s = window_.settings();
        Qt::WindowFlags flags = Qt::Window;
        if (s.border == BorderStyle::None) flags |= Qt::FramelessWindowHint;
        top_->setWindowFlags(flags);
        top_->setWindowTitle(QString::fromStdString(s.caption));
        if (s.icon) top_->setWindowIcon(pictures_.icon(*s.icon));
        paintBackground(top_, s.backColor);
        paintText(top_, s.foreColor);
        top_->setFont(toQFont(s.font));
        top_->setGeometry(toPixels(s.left), toPixels(s.top), toPixels(s.width), toPixels(s.height));
        if (!s.showInTaskbar) keepOffTaskbar(*top_);
        applyCursor();
    }

    void buildControl(Control& c) {
        QWidget* parent = c.container() ? widgets_.at(c.container()) : top_;
        QWidget* w = nullptr;
        switch (c.kind()) {
        case ControlKind::Frame: {
            auto* f = new QFrame(parent);
            f->setFrameStyle(QFrame::Box | QFrame::Sunken);
            w = f;
            break;
        }
        case ControlKind::Label: w = new QLabel(parent); break;
        case ControlKind::CommandButton: {
            auto* b = new QPushButton(parent);
            QObject::connect(b, &QPushButton::clicked, b, [&c, alive = alive_] { if (*alive) c.click(); });
            w = b;
            break;
        }
        case ControlKind::OptionButton: {
            auto* r = new QRadioButton(parent);
            r->setAutoExclusive(false);
            QObject::connect(r, &QRadioButton::clicked, r, [&c, r, alive = alive_] {
                r->setChecked(c.value());
                if (*alive) c.click();
            });
            w = r;
            break;
        }
        case ControlKind::Image: w = new ImageWidget(c, alive_, parent); break;
        case ControlKind::PictureBox:
            w = new QWidget(parent);
            w->setFocusPolicy(Qt::StrongFocus);
            break;
        case ControlKind::Timer: break;
        }
        // A press on a control is the control's own, never the window's.
        w->setAttribute(Qt::WA_NoMousePropagation);
        widgets_[&c] = w;
    }

    // Sets every property of a control's widget.
    void update(Control& c) {
        for (ControlProp p : {ControlProp::BackColor, ControlProp::ForeColor, ControlProp::Font, ControlProp::Caption,
                              ControlProp::Picture, ControlProp::Enabled, ControlProp::Left, ControlProp::Visible})
            apply(c, p);
        if (auto* l = dynamic_cast<QLabel*>(widgets_.at(&c))) {
            l->setAlignment(toQt(c.alignment()));
            if (c.singleBorder()) {
                l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                l->setLineWidth(1);
            }
        }
        place(c, widgets_.at(&c));
    }

    // Sets one property; moving a picture costs no repaint of its own.
    void apply(Control& c, ControlProp prop) {
        QWidget* w = widgets_.at(&c);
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
        case ControlProp::Font:
            w->setFont(toQFont(c.font()));
            if (c.autoSize()) place(c, w);
            break;
        case ControlProp::Caption: {
            const QString caption = QString::fromStdString(c.caption());
            if (auto* l = dynamic_cast<QLabel*>(w)) l->setText(caption);
            if (auto* b = dynamic_cast<QAbstractButton*>(w)) b->setText(caption);
            if (c.autoSize()) place(c, w);
            break;
        }
        case ControlProp::Picture:
            if (auto* i = dynamic_cast<ImageWidget*>(w))
                i->setPixmap(c.picture() ? pictures_.pixmap(*c.picture()) : QPixmap());
            break;
        case ControlProp::Value:
            if (auto* r = dynamic_cast<QRadioButton*>(w)) r->setChecked(c.value());
            break;
        }
    }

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

    void applyCursor() {
        const WindowSettings& s = window_.settings();
        if (s.mousePointer == MousePointer::Custom && s.mouseIcon)
            top_->setCursor(pictures_.cursor(*s.mouseIcon));
        else
            top_->unsetCursor();
    }

    // A maximized window covers the screen also where no window manager
    // would place it, and follows the screen when its size changes.
    void coverScreen() {
        if (!maximized()) return;
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return;
        watchScreen(screen);
        top_->setGeometry(screen->geometry());
    }

    void watchScreen(QScreen* screen) {
        if (!screen || screen == watched_) return;
        QObject::disconnect(geometryWatch_);
        watched_ = screen;
        geometryWatch_ = QObject::connect(screen, &QScreen::geometryChanged, top_, [this] { coverScreen(); });
    }

    Window& window_;
    PictureCache& pictures_;
    Liveness alive_;
    FormWidget* top_;
    std::unordered_map<const Control*, QWidget*> widgets_;
    QScreen* watched_ = nullptr;
    QMetaObject::Connection screenWatch_, geometryWatch_;
};

} // namespace

std::unique_ptr<WindowPeer> QtPeerFactory::createPeer(Window& window) {
    return std::make_unique<QtWindowPeer>(window, pictures_);
}

} // namespace toolkit::qt
