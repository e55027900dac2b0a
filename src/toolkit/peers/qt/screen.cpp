#include "toolkit/peers/qt/screen.h"

#include <QGuiApplication>
#include <QScreen>


namespace toolkit::qt {

Resolution resolutionOf(const QScreen* s) {
    return s ? Resolution(s->logicalDotsPerInchX(), s->devicePixelRatio()) : Resolution(Resolution::standardDpi);
}

namespace {

Resolution primary() { return resolutionOf(QGuiApplication::primaryScreen()); }

} // namespace

double QtScreen::width() const { return primary().toTwips(desktopRect().width()); }
double QtScreen::height() const { return primary().toTwips(desktopRect().height()); }
double QtScreen::left() const { return primary().toTwips(desktopRect().left() - desktopOrigin().x()); }
double QtScreen::top() const { return primary().toTwips(desktopRect().top() - desktopOrigin().y()); }
double QtScreen::dpi() const { return primary().dpi(); }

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
        QObject::connect(s, &QScreen::logicalDotsPerInchChanged, &context, changed);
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
