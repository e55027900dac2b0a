#include "toolkit/qt/fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <set>

#include "toolkit/qt/screen.h"

namespace toolkit::qt {

namespace {

// The Japanese faces the windows name, and the installed faces with the
// same metrics that stand in for them.
struct StandIn {
    const char* name;
    const char* face;
};
constexpr StandIn standIns[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ 明朝", "IPAMincho"},
    {"System", "IPAPGothic"},
};

// An installed face with Japanese glyphs to use where a stand-in is
// missing: another stand-in if there is one, else any such face, else
// none (Qt then falls back glyph by glyph).
QString japaneseFallback(const QStringList& installed) {
    for (const StandIn& s : standIns)
        if (installed.contains(QString::fromUtf8(s.face))) return QString::fromUtf8(s.face);
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    return japanese.isEmpty() ? QString() : japanese.front();
}

} // namespace

void installFontSubstitutes() {
    const QStringList installed = QFontDatabase::families();
    const QString fallback = japaneseFallback(installed);
    std::set<QString> reported;
    for (const StandIn& s : standIns) {
        const QString name = QString::fromUtf8(s.name);
        QString face = QString::fromUtf8(s.face);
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
