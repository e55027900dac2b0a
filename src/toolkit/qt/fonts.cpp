#include "toolkit/qt/fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <set>

#include "toolkit/fonts.h"
#include "toolkit/qt/screen.h"

namespace toolkit::qt {

namespace {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// An installed face with Japanese glyphs to use where a stand-in is
// missing: another stand-in if there is one, else any such face, else
// none (Qt then falls back glyph by glyph).
QString japaneseFallback(const QStringList& installed) {
    for (const FontStandIn& s : fontStandIns)
        if (installed.contains(text(s.face))) return text(s.face);
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    return japanese.isEmpty() ? QString() : japanese.front();
}

} // namespace

void installFontSubstitutes() {
    const QStringList installed = QFontDatabase::families();
    const QString fallback = japaneseFallback(installed);
    std::set<QString> reported;
    for (const FontStandIn& s : fontStandIns) {
        const QString name = text(s.name);
        QString face = text(s.face);
        if (!installed.contains(face)) {
            if (reported.insert(face).second) {
                const QString used = fallback.isEmpty() ? QFontInfo(QFont(name)).family() : fallback;
                std::fprintf(stderr, "%s: font %s (for %s) is not installed; using %s\n",
                             qPrintable(QCoreApplication::applicationName()), qPrintable(face), qPrintable(name),
                             qPrintable(used));
            }
            if (fallback.isEmpty()) continue;
            face = fallback;
        }
        QFont::insertSubstitution(name, face);
    }
}

QFont toQFont(const Font& font) {
    const QString family = text(horizontalFace(font.name));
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
