// The answer on Windows, where a windowed program has no console of its
// own: into the file or pipe it was handed, else into the console of the
// program that started it (a command prompt), else in a message box.
#include "app/answer.h"

#include <windows.h>

#include <string>

#include "toolkit/peers/win32/text.h"

namespace app {

namespace {

using toolkit::win32::wide;

// Files get Windows line ends.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

bool writeTo(HANDLE to, const std::string& text) {
    if (to == nullptr || to == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    if (DWORD mode = 0; GetConsoleMode(to, &mode)) {
        const std::wstring w = wide(text);
        return WriteConsoleW(to, w.data(), static_cast<DWORD>(w.size()), &written, nullptr) != 0;
    }
    if (GetFileType(to) == FILE_TYPE_UNKNOWN) return false;
    const std::string bytes = withCrLf(text);
    return WriteFile(to, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0;
}

bool writeToParentConsole(const std::string& text) {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    // The prompt is already back: the answer starts on a line of its own.
    const bool written = writeTo(console, "\n" + text);
    if (console != INVALID_HANDLE_VALUE) CloseHandle(console);
    FreeConsole();
    return written;
}

} // namespace

int showAnswer(const CommandLineAnswer& answer) {
    const bool print = answer.action == CommandLineAnswer::Action::Print;
    if (writeTo(GetStdHandle(print ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE), answer.text)) return answer.status;
    if (writeToParentConsole(answer.text)) return answer.status;
    MessageBoxW(nullptr, wide(answer.text).c_str(), L"ミルフェアドーガン",
                MB_OK | MB_SETFOREGROUND | (print ? MB_ICONINFORMATION : MB_ICONWARNING));
    return answer.status;
}

} // namespace app
