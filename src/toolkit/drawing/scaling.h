#pragma once
// The one way a picture is shown larger or smaller than its image: each
// pixel repeated (or dropped) as needed, never blended, so the pixel art
// stays crisp. Windows, cursors and the desktop icons all scale this way.
#include "toolkit/model/picture.h"

namespace toolkit {

// The image stretched to width x height (both at least 1): the pixel at
// (x, y) is the source's at (x * w / width, y * h / height).
Image scaleImage(const Image& image, int width, int height);

} // namespace toolkit
