#include "toolkit/drawing/scaling.h"

#include <algorithm>

namespace toolkit {

Image scaleImage(const Image& image, int width, int height) {
    Image out{std::max(width, 1), std::max(height, 1), {}};
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    if (image.width <= 0 || image.height <= 0) return out;
    std::size_t i = 0;
    for (int y = 0; y < out.height; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * image.height / out.height);
        for (int x = 0; x < out.width; ++x)
            out.pixels[i++] = image.pixel(static_cast<int>(static_cast<long long>(x) * image.width / out.width), sy);
    }
    return out;
}

} // namespace toolkit
