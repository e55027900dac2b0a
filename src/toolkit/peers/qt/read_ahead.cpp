#include "toolkit/peers/qt/read_ahead.h"

#include <clocale>
#include <string_view>

#include <fontconfig/fontconfig.h>
#include <langinfo.h>
#include <pthread.h>
#include <sched.h>

namespace toolkit::qt {

namespace {

// A new thread starts on the processor of the thread that made it and
// waits there until that one sleeps: the reading would take turns with Qt's
// start instead of running beside it. So it starts on another processor,
// where the process may use one, and may then go anywhere again.
class Elsewhere {
public:
    Elsewhere() : here_(sched_getcpu()) { known_ = sched_getaffinity(0, sizeof allowed_, &allowed_) == 0; }

    void send(std::jthread& thread) const {
        if (!known_ || here_ < 0 || CPU_COUNT(&allowed_) < 2) return;
        cpu_set_t others = allowed_;
        CPU_CLR(here_, &others);
        pthread_setaffinity_np(thread.native_handle(), sizeof others, &others);
    }

    // On the thread, once it runs.
    void release() const {
        if (known_) sched_setaffinity(0, sizeof allowed_, &allowed_);
    }

private:
    int here_;
    bool known_ = false;
    cpu_set_t allowed_;
};

} // namespace

std::jthread readAhead() {
    // Qt 6 takes the user's locale and, where its characters are not
    // UTF-8, UTF-8 characters in the C locale instead.
    std::setlocale(LC_ALL, "");
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
    const Elsewhere elsewhere;
    std::jthread reading([elsewhere] {
        elsewhere.release();
        FcInit();
    });
    elsewhere.send(reading);
    return reading;
}

} // namespace toolkit::qt
