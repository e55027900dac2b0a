#pragma once
// Pictures as Qt shows them outside the window's surface: window icons and
// the mouse cursor, made from the images the model picked and scaled.
#include <QCursor>
#include <QPixmap>

#include "toolkit/drawing/drawing.h"
#include "toolkit/model/picture.h"

namespace toolkit::qt {

// An image the model picked (a window icon's) as Qt shows it.
QPixmap toQPixmap(const Image& image);

// The model's cursor shape (toolkit/drawing/drawing.h), drawn at a device pixel
// ratio: its image is in device pixels.
QCursor toQCursor(const CursorShape& shape, double devicePixelRatio);

} // namespace toolkit::qt
