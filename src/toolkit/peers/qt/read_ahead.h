#pragma once
// Fontconfig reads its configuration and font caches once, on first use,
// which takes several milliseconds: here it reads them on a thread of its
// own while Qt loads its plugins and connects to the display.
#include <thread>

namespace toolkit::qt {

// Sets the locale Qt would set as it starts, so that it does not change
// under the reading, and starts the reading. Join it before the first
// window is made: a first use beside it would read everything again.
std::jthread readAhead();

} // namespace toolkit::qt
