#include "toolkit/qt/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>


namespace toolkit::qt {

double twipsPerPixel() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int toPixels(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixel())); }
double toTwips(double pixels) { return pixels * twipsPerPixel(); }

double QtScreen::width() const { return toTwips(desktopRect().width()); }
double QtScreen::height() const { return toTwips(desktopRect().height()); }
double QtScreen::left() const { return toTwips(desktopRect().left() - desktopOrigin().x()); }
double QtScreen::top() const { return toTwips(desktopRect().top() - desktopOrigin().y()); }

QRect desktopRect() {
    // Read at every drift tick: iterate the shared list without copying it.
    QRect all;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* s : screens) all |= s->geometry();
    return all;
}

QPoint desktopOrigin() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().topLeft() : QPoint();
}

void watchScreens(QObject& context, std::function<void()> changed) {
    auto watch = [&context, changed](QScreen* s) {
        QObject::connect(s, &QScreen::geometryChanged, &context, changed);
    };
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* s : screens) watch(s);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &context, [watch, changed](QScreen* s) {
        watch(s);
        changed();
    });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &context, changed);
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &context, changed);
}

} // namespace toolkit::qt
