#pragma once
// Shows the command line's answer where whoever started the program sees
// it, and gives the exit status to end with.
#include "app/command_line.h"

namespace app {

int showAnswer(const CommandLineAnswer& answer);

} // namespace app
