#include "toolkit/qt/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "toolkit/qt/desktop.h"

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

} // namespace toolkit::qt
