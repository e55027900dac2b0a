#include "toolkit/qt/fonts.h"

#include <QString>
#include <cmath>

#include "toolkit/qt/screen.h"

namespace toolkit::qt {

void installFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(QStringLiteral("System"), QStringLiteral("IPAPGothic"));
}

QFont toQFont(const Font& font) {
    // A vertical-writing face ("@" name) is drawn as its horizontal face:
    // the credits stay readable as plain text.
    QString family = QString::fromStdString(font.name);
    if (family.startsWith('@')) family.remove(0, 1);
    QFont f(family);
    // IPA P Gothic sets kana about 9 % wider than the face it stands in
    // for; narrowing it keeps captions at their intended widths.
    if (family == QStringLiteral("ＭＳ Ｐゴシック")) f.setStretch(92);
    const double pixels = font.size * 1440.0 / 72.0 / twipsPerPixel();
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeout);
    return f;
}

} // namespace toolkit::qt
