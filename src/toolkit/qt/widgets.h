#pragma once
// The widgets that show a window and its controls and report input.
#include <QLabel>
#include <QWidget>
#include <memory>

namespace toolkit {
class Window;
class Control;
} // namespace toolkit

namespace toolkit::qt {

// Input goes to the model only while the peer that made the widget lives.
using Liveness = std::shared_ptr<bool>;

class FormWidget final : public QWidget {
public:
    FormWidget(Window& window, Liveness alive);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool sendKey(QKeyEvent* event);
    QWidget* keyTarget();
    Window& window_;
    Liveness alive_;
};

// An image control: its picture at natural size, clicked by a left press
// on it and the release that follows.
class ImageWidget final : public QWidget {
public:
    ImageWidget(Control& control, Liveness alive, QWidget* parent);
    void setPixmap(const QPixmap& pixmap);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Control& control_;
    Liveness alive_;
    QPixmap pixmap_;
    bool pressed_ = false;
};

} // namespace toolkit::qt
