// The answer on the terminal: help and version on stdout, a refusal on
// stderr.
#include "app/answer.h"

#include <cstdio>

namespace app {

int showAnswer(const CommandLineAnswer& answer) {
    std::fputs(answer.text.c_str(), answer.action == CommandLineAnswer::Action::Print ? stdout : stderr);
    return answer.status;
}

} // namespace app
