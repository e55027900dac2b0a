// The floor for the start-up figures: a bare Qt Widgets program that shows
// one window of the set-up window's size with one Japanese label in the
// font the set-up window draws its text in, and nothing else: the fonts
// and text shaping are part of the job.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(468, 219);
    QLabel label(QString::fromUtf8("ミルフェアドーガン"), &window);
    label.setFont(QFont("IPAPGothic", 14));
    label.move(10, 10);
    window.show();
    return app.exec();
}
