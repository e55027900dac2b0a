// The title animation: the growth timer enlarges the title a point per
// tick from 8 to 48, then the blink timer flashes it red eleven times
// and asks the growth to start over.
#include "setup/form1.h"

namespace {
const toolkit::Rgb red{255, 0, 0};
const toolkit::Rgb black{0, 0, 0};
} // namespace

void Form1::Tim1_Timer() {
    if (Timlbl1.caption() == "0") {
        GrowStep = 0;
        Timlbl1.setCaption("");
    }
    Titlbl1.setFontSize(static_cast<float>(static_cast<std::int16_t>(GrowStep + 8)));
    GrowStep += 1;
    if (GrowStep > 40) {
        Tim2.setEnabled(true);
        Tim1.setEnabled(false);
    }
}

void Form1::Tim2_Timer() {
    Titlbl1.setForeColor(red);
    Titlbl1.setVisible(!Titlbl1.visible());
    BlinkCount += 1;
    if (BlinkCount > 10) {
        BlinkCount = 0;
        Tim1.setEnabled(true);
        Tim2.setEnabled(false);
        Titlbl1.setForeColor(black);
        Timlbl1.setCaption("0");
    }
}
