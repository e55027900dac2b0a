#include "app/mirufea.h"

#include <memory>

#include "toolkit/contract/input.h"

Mirufea::Mirufea(toolkit::Platform platform)
    : Program(std::move(platform)),
      form2(*this, [this] { return std::make_unique<Form2>(*this); }),
      form1(*this, [this] { return std::make_unique<Form1>(*this, form2); }) {}

void Mirufea::start() {
    // Started as the screen starts every event: a failure ends the program.
    toolkit::Input::deliver(*this, [this] { form1().show(); });
}
