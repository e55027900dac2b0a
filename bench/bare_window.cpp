// The floor for the start-up figures: a bare Qt Widgets program that shows
// one empty window of the set-up window's size, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(468, 219);
    window.show();
    return app.exec();
}
