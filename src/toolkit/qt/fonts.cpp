/*
 * Turns the toolkit's fonts into Qt's, in two steps that meet in Qt's own substitution table.
 * installFontSubstitutes enters there which installed face stands in for each requested name, and
 * toQFont later asks for a family by name and leaves Qt to look it up. Fonts resolved before the
 * table is filled do not benefit from it.
 */
#include "toolkit/qt/fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <set>

#include "toolkit/fonts.h"
#include "toolkit/linux/fontconfig.h"
#include "toolkit/qt/screen.h"

namespace toolkit::qt {

namespace {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// An installed face with Japanese glyphs to use where a stand-in is
// missing: another stand-in if there is one, else any face that has the
// glyphs, else none (Qt then falls back glyph by glyph).
QString japaneseFallback(const QStringList& installed) {
    QString glyphs;
    for (const FontStandIn& s : fontStandIns) {
        if (const QString face = installedName(text(s.face), installed); !face.isEmpty()) return face;
        // The font names themselves serve as the sample text a face must be able to draw.
        glyphs += text(s.name);
    }
    return faceWithGlyphs(glyphs, installed);
}

} // namespace

void installFontSubstitutes() {
    const QStringList installed = QFontDatabase::families();
    const QString fallback = japaneseFallback(installed);
    std::set<QString> reported;
    for (const FontStandIn& s : fontStandIns) {
        const QString name = text(s.name);
        QString face = installedName(text(s.face), installed);
        if (face.isEmpty()) {
            face = text(s.face);
            if (reported.insert(face).second) {
                const QString instead =
                    fallback.isEmpty() ? QStringLiteral("no installed font has Japanese glyphs") : "using " + fallback;
                std::fprintf(stderr, "%s: font %s (for %s) is not installed; %s\n",
                             qPrintable(QCoreApplication::applicationName()), qPrintable(face), qPrintable(name),
                             qPrintable(instead));
            }
            if (fallback.isEmpty()) continue;
            face = fallback;
        }
        // Qt tries the name itself first, so an installed face of that name still wins.
        QFont::insertSubstitution(name, face);
    }
}

QFont toQFont(const Font& font) {
    const QString family = text(horizontalFace(font.name));
    QFont f(family);
    if (const int stretch = standInStretch(font.name); stretch != 100) f.setStretch(stretch);
    // Set in pixels, since Qt would scale a point size by the screen's resolution again.
    f.setPixelSize(resolution().fontHeight(font.size));
    // Only two weights come out: 600 gives Normal, 700 Bold.
    f.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeout);
    return f;
}

} // namespace toolkit::qt
