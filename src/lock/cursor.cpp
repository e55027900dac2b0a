// The cursor: the shuttle after each press on the window, the black
// square (invisible on black) ten seconds after the last one.
#include "lock/form2.h"

using toolkit::MousePointer;

void Form2::Tim3_Timer() {
    setMousePointer(MousePointer::Custom);
    setMouseIcon(Moimg1.picture());
}

void Form2::MouseDown(std::int16_t /*button*/, std::int16_t /*shift*/, float /*x*/, float /*y*/) {
    Tim3.setEnabled(false);
    setMousePointer(MousePointer::Custom);
    setMouseIcon(Moimg2.picture());
    Tim3.setEnabled(true);
}
