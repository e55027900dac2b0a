#include "toolkit/peers/qt/session_bus.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>

namespace toolkit::qt {

void launchNoSessionBus() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    // D-Bus's own default, before it launches a bus of its own.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        struct stat s {};
        if (stat((std::string(runtime) + "/bus").c_str(), &s) == 0 && S_ISSOCK(s.st_mode)) return;
    }
    // An address of a kind D-Bus knows to be none.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace toolkit::qt
