#include "toolkit/model/keys.h"

#include <array>
#include <string_view>

namespace toolkit {

namespace {
bool isLetter(std::int16_t key) { return key >= 'A' && key <= 'Z'; }
} // namespace

char usLetterAt(KeyPlace place) {
    // The three letter rows of a US keyboard, by the scan code of their
    // first key.
    struct Row {
        KeyPlace first;
        std::string_view letters;
    };
    static constexpr std::array<Row, 3> rows{{{0x10, "QWERTYUIOP"}, {0x1E, "ASDFGHJKL"}, {0x2C, "ZXCVBNM"}}};
    for (const Row& row : rows)
        if (place >= row.first && place < row.first + row.letters.size()) return row.letters[place - row.first];
    return 0;
}

std::int16_t keyCodeOf(std::int16_t key, KeyPlace place) {
    if (isLetter(key)) return key;
    if (const char letter = usLetterAt(place)) return letter;
    return key;
}

} // namespace toolkit
