#pragma once
// The program's text (UTF-8) as the W functions of Win32 take it (UTF-16).
#include <string>
#include <string_view>

namespace toolkit::win32 {

std::wstring wide(std::string_view utf8);

} // namespace toolkit::win32
