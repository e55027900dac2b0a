// mirufea: a screen lock. The set-up window picks how the lock is
// released; the lock window then covers the screen until it is.
#include "app/mirufea.h"
#include "toolkit/run.h"

int main() {
    return toolkit::run("mirufea", [](toolkit::Platform platform) {
        auto program = std::make_unique<Mirufea>(std::move(platform));
        program->start();
        return program;
    });
}
