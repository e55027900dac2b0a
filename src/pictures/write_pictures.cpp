// write-pictures <folder>: writes the program's built-in pictures into
// <folder> as ordinary icon and bitmap files, byte for byte as the program
// holds them, so that they can be looked at and checked with other tools.
#include "pictures/pictures.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

struct PictureFile {
    const char* name;
    const toolkit::Picture& (*picture)();
};

constexpr PictureFile files[] = {
    {"globe.ico", pictures::globeIcon},
    {"airliner.ico", pictures::airlinerIcon},
    {"planet.bmp", pictures::planetBitmap},
    {"black-square.ico", pictures::blackSquareIcon},
    {"shuttle.ico", pictures::shuttleIcon},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write-pictures <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const PictureFile& file : files) {
        const auto bytes = file.picture().bytes;
        std::ofstream out(folder / file.name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::cerr << "write-pictures: cannot write " << (folder / file.name) << '\n';
            return 1;
        }
    }
    return 0;
}
