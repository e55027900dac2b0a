#pragma once
// Pictures as Qt shows them outside the window's surface: window icons and
// the mouse cursor, made from the images the model read and scaled.
#include <QCursor>
#include <QIcon>
#include <unordered_map>

#include "toolkit/drawing/drawing.h"
#include "toolkit/model/picture.h"

namespace toolkit::qt {

class PictureCache {
public:
    // Every image of the picture, for window icons.
    const QIcon& icon(const Picture& picture);

private:
    std::unordered_map<const Picture*, QIcon> icons_;
};

// The model's cursor shape (toolkit/drawing/drawing.h), drawn at a device pixel
// ratio: its image is in device pixels.
QCursor toQCursor(const CursorShape& shape, double devicePixelRatio);

} // namespace toolkit::qt
