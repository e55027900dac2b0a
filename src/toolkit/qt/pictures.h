#pragma once
// Pictures as Qt shows them: decoded once from the built-in file bytes.
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <map>
#include <unordered_map>
#include <utility>

#include "toolkit/picture.h"

namespace toolkit::qt {

class PictureCache {
public:
    // The picture's first (32 x 32) image; transparent pixels have alpha 0.
    const QPixmap& pixmap(const Picture& picture);
    // Every image of an icon, for window icons.
    const QIcon& icon(const Picture& picture);
    // The picture as a mouse cursor, hot spot in its centre, scaled like
    // the pictures on a screen of that device pixel ratio.
    const QCursor& cursor(const Picture& picture, double devicePixelRatio);

private:
    std::unordered_map<const Picture*, QPixmap> pixmaps_;
    std::unordered_map<const Picture*, QIcon> icons_;
    std::map<std::pair<const Picture*, double>, QCursor> cursors_;
};

} // namespace toolkit::qt
