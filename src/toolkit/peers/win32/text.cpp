/*
 * Turns UTF-8 into UTF-16 in two passes, one to measure and one to fill.
 */
#include "toolkit/peers/win32/text.h"

#include <windows.h>

namespace toolkit::win32 {

std::wstring wide(std::string_view utf8) {
    // MultiByteToWideChar rejects a size of zero.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // With the size given, the length counts no terminator.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
    return out;
}

} // namespace toolkit::win32
