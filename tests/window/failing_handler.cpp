// A program of one window, "failing handler", whose button's Click throws:
// how a program of the toolkit ends when a handler fails. Started with
// "start", it throws while its window is built instead.
#include <cstring>
#include <memory>
#include <stdexcept>

#include "support/table_window.h"
#include "toolkit/contract/input.h"
#include "toolkit/model/program.h"
#include "toolkit/contract/run.h"

using namespace toolkit;

namespace {

const ControlRow layout[] = {
    {.name = "Fail", .kind = ControlKind::CommandButton, .left = 0, .top = 0, .width = 1500, .height = 600,
     .tabIndex = 0, .caption = "Fail"},
};

struct Failing : TableWindow {
    Failing(Program& p, bool atLoad)
        : TableWindow(p, {.caption = "failing handler", .left = 1500, .top = 1500, .width = 3000, .height = 1500}, layout),
          atLoad_(atLoad) {
        control("Fail").onClick = [] { throw std::runtime_error("the button's handler failed"); };
    }
    void Load() override {
        if (atLoad_) throw std::runtime_error("the window failed to load");
    }
    bool atLoad_;
};

struct FailingProgram : Program {
    FailingProgram(Platform platform, bool atLoad)
        : Program(std::move(platform)), form(*this, [this, atLoad] { return std::make_unique<Failing>(*this, atLoad); }) {
        Input::deliver(*this, [this] { form().show(); });
    }
    FormRef<Failing> form;
};

} // namespace

int main(int argc, char** argv) {
    const bool atLoad = argc > 1 && std::strcmp(argv[1], "start") == 0;
    return run("failing_handler", [atLoad](Platform platform) {
        return std::make_unique<FailingProgram>(std::move(platform), atLoad);
    });
}
