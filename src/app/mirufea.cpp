#include "app/mirufea.h"

#include <memory>

Mirufea::Mirufea(toolkit::Platform platform)
    : Program(std::move(platform)),
      form2(*this, [this] { return std::make_unique<Form2>(*this); }),
      form1(*this, [this] { return std::make_unique<Form1>(*this, form2); }) {}

void Mirufea::start() {
    deliver([this] { form1().show(); });
}
