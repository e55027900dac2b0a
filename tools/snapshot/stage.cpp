#include "stage.h"

#include <QWidget>
#include <stdexcept>


namespace snapshot {

// Set up as the program's own start sets up Qt, with the test clock in
// place of the real one.
Stage::Stage(int& argc, char** argv)
    : app_(argc, argv), program_({clock_, screen_, &peers_, [] {}}) {
    toolkit::qt::setUpApplication();
}

void Stage::advanceTo(std::int64_t ms) {
    if (ms < clock_.now()) throw std::invalid_argument("times must not go back");
    clock_.advance(ms - clock_.now());
}

QImage Stage::grab() {
    // Let unloaded windows go and shown ones settle before drawing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (shown) throw std::runtime_error("more than one window on screen");
        shown = w;
    }
    if (!shown) throw std::runtime_error("no window on screen");
    return shown->grab().toImage();
}

} // namespace snapshot
