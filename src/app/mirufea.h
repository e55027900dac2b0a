#pragma once
// The program object: the two windows, each created on first reference.
#include "lock/form2.h"
#include "setup/form1.h"
#include "toolkit/model/program.h"

class Mirufea : public toolkit::Program {
public:
    explicit Mirufea(toolkit::Platform platform);

    // Creates and shows the set-up window, as an event: a failure there
    // ends the program like a failing handler.
    void start();

    toolkit::FormRef<Form2> form2;
    toolkit::FormRef<Form1> form1;
};
