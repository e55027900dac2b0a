#include "toolkit/qt/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "toolkit/qt/desktop.h"

namespace toolkit::qt {

Resolution resolution() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return Resolution(s ? s->logicalDotsPerInchX() : Resolution::standardDpi);
}

double QtScreen::width() const { return resolution().toTwips(desktopRect().width()); }
double QtScreen::height() const { return resolution().toTwips(desktopRect().height()); }
double QtScreen::left() const { return resolution().toTwips(desktopRect().left() - desktopOrigin().x()); }
double QtScreen::top() const { return resolution().toTwips(desktopRect().top() - desktopOrigin().y()); }

} // namespace toolkit::qt
