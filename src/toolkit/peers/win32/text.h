#pragma once
// The program's text (UTF-8) as the W functions of Win32 take and give it
// (UTF-16).
#include <string>
#include <string_view>

namespace toolkit::win32 {

std::wstring wide(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

} // namespace toolkit::win32
