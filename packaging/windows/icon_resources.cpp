// icon-resources <folder>: writes the program file's icon group from the
// globe icon: each image as it stands in the icon file (30001.bin for the
// 32 x 32 image, 30002.bin for the 16 x 16 one) and the group directory
// (group.bin) that names them by those resource ids.
#include "pictures/pictures.h"
#include "toolkit/model/picture.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr std::array<std::uint16_t, 2> imageIds{30001, 30002};

void put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

bool write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: icon-resources <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const auto file = pictures::globeIcon().bytes;
    const auto images = toolkit::iconDirectory(file);
    if (images.size() != imageIds.size()) {
        std::cerr << "icon-resources: the globe icon should hold " << imageIds.size() << " images\n";
        return 1;
    }
    // Group directory: the file's 6-byte header, then per image the first
    // 12 bytes of its file directory entry followed by its 16-bit id.
    std::vector<std::uint8_t> group(file.begin(), file.begin() + 6);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto entry = file.subspan(6 + 16 * i, 12);
        group.insert(group.end(), entry.begin(), entry.end());
        put(group, imageIds[i], 2);
        if (!write(folder / (std::to_string(imageIds[i]) + ".bin"), images[i].bytes)) return 1;
    }
    return write(folder / "group.bin", group) ? 0 : 1;
}
