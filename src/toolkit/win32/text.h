#pragma once
// The model's text is UTF-8; the W functions take UTF-16.
#include <string>

namespace toolkit::win32 {

std::wstring wide(const std::string& utf8);

} // namespace toolkit::win32
