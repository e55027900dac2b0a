// The set-up window: "Select" reveals the choice, an option records the
// release mode in the lock window, "OK" hands over to the lock window.
#include "setup/form1.h"

using namespace toolkit;

Form1::Form1(Program& program, FormRef<Form2>& lockWindow) : Window(program, form1Settings()), form2_(lockWindow) {
    Selcmd1.onClick = [this] { Selcmd1_Click(); };
    Okcmd1.onClick = [this] { Okcmd1_Click(); };
    for (std::int16_t i : {0, 1}) Opt1(i).onClick = [this, i] { Opt1_Click(i); };
    Tim1.onTimer = [this] { Tim1_Timer(); };
    Tim2.onTimer = [this] { Tim2_Timer(); };
}

void Form1::Selcmd1_Click() {
    Frame1.setVisible(true);
    Selcmd1.setVisible(false);
    Okcmd1.setVisible(true);
}

void Form1::Opt1_Click(std::int16_t index) {
    if (index == 0) form2_().Optlbl1.setCaption("0");
    if (index == 1) form2_().Optlbl1.setCaption("1");
}

void Form1::Okcmd1_Click() {
    unload();
    // This window is gone, but the handler goes on: the lock window takes over.
    form2_().show();
}
