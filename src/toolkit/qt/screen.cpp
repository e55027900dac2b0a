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

double QtScreen::width() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? toTwips(s->geometry().width()) : 0.0;
}

double QtScreen::height() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? toTwips(s->geometry().height()) : 0.0;
}

} // namespace toolkit::qt
