#pragma once
// Pictures as Qt shows them, made once from the images the toolkit read.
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
    // The picture at natural size; transparent pixels have alpha 0.
    const QPixmap& pixmap(const Picture& picture);
    // Every image of the picture, for window icons.
    const QIcon& icon(const Picture& picture);
    // The picture as a mouse cursor, scaled like the pictures on a screen
    // of that device pixel ratio.
    const QCursor& cursor(const Picture& picture, double devicePixelRatio);

private:
    struct Shown {
        QPixmap natural;
        QIcon icon;
    };
    const Shown& shown(const Picture& picture);

    std::unordered_map<const Picture*, Shown> shown_;
    std::map<std::pair<const Picture*, double>, QCursor> cursors_;
};

} // namespace toolkit::qt
