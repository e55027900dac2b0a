#include "toolkit/peers/qt/read_ahead.h"

#include <clocale>
#include <string_view>

#include <fontconfig/fontconfig.h>
#include <langinfo.h>

namespace toolkit::qt {

std::jthread readAhead() {
    // Qt 6 takes the user's locale and, where its characters are not
    // UTF-8, UTF-8 characters in the C locale instead.
    std::setlocale(LC_ALL, "");
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
    return std::jthread([] { FcInit(); });
}

} // namespace toolkit::qt
