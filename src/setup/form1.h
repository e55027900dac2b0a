#pragma once
// The set-up window: the animated title, the credits, and the choice of
// release mode that hands over to the lock window.
#include <cstdint>

#include "lock/form2.h"
#include "toolkit/program.h"
#include "toolkit/window.h"

class Form1 : public toolkit::Window {
public:
    Form1(toolkit::Program& program, toolkit::FormRef<Form2>& lockWindow);

    toolkit::Control& Frame2;
    toolkit::Control& Okcmd1;
    toolkit::Control& Selcmd1;
    toolkit::Timer& Tim2;
    toolkit::Timer& Tim1;
    toolkit::Control& Frame1;
    toolkit::Control& Opt1(int index) const { return control("Opt1", index); }
    toolkit::Control& Titlbl1;
    toolkit::Control& Timlbl1; // its caption is the title's restart flag
    toolkit::Control& Label3;
    toolkit::Control& Label2;
    toolkit::Control& Label1;

    // Title animation: the next growth step and the blink ticks so far.
    std::int16_t GrowStep = 0;
    std::int16_t BlinkCount = 0;

private:
    void Selcmd1_Click();
    void Opt1_Click(std::int16_t index);
    void Okcmd1_Click();
    void Tim1_Timer();
    void Tim2_Timer();

    toolkit::FormRef<Form2>& form2_;
};
