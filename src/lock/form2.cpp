// The lock window's creation, load step and the two ways to release it.
#include "lock/form2.h"

#include "lock/form2_layout.h"

using namespace toolkit;

Form2::Form2(Program& program) : Window(program, form2Settings()) {
    Tim1.onTimer = [this] { Tim1_Timer(); };
    Tim2.onTimer = [this] { Tim2_Timer(); };
    Tim3.onTimer = [this] { Tim3_Timer(); };
    Img2.onClick = [this] { Img2_Click(); };
}

void Form2::Load() {
    // Pic1 isn't hidden by its layout row, so it is parked 1000 units past the right and bottom
    // edges.
    Pic1.setLeft(static_cast<float>(screenArea().width + 1000.0));
    Pic1.setTop(static_cast<float>(screenArea().height + 1000.0));
    Tim3.setEnabled(false);
    // Both drift timers are created disabled; the pictures start moving here.
    Tim1.setEnabled(true);
    Tim2.setEnabled(true);
    Tim3.setEnabled(true);
}

void Form2::KeyDown(std::int16_t keyCode, std::int16_t /*shift*/) {
    // Compares with 'Q', code 81; the shift state is ignored.
    if (keyCode == static_cast<std::int16_t>(ReleaseLetter)) TryKeyRelease();
}

void Form2::TryKeyRelease() {
    // With any other caption the key does nothing.
    if (Optlbl1.caption() == "0") program().end();
}

// Checks no flag, so the click ends the program in either release mode.
void Form2::Img2_Click() { program().end(); }
