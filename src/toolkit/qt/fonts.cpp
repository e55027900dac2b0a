#include "toolkit/qt/fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <set>

#include <fontconfig/fontconfig.h>

#include "toolkit/fonts.h"
#include "toolkit/qt/screen.h"

namespace toolkit::qt {

namespace {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Every family name of every installed font that fontconfig finds for
// `pattern` (a font is named in several languages: "IPAPGothic" is also
// "IPA Pゴシック", and under a Japanese locale the listing shows that name).
QStringList namesOf(FcPattern* pattern) {
    QStringList names;
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, wanted)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* name = nullptr;
            for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n)
                names << QString::fromUtf8(reinterpret_cast<const char*>(name));
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return names;
}

// The name under which the installed face `face` is listed, or "" if it
// is not installed.
QString installedName(const QString& face, const QStringList& installed) {
    if (installed.contains(face)) return face;
    const QByteArray name = face.toUtf8();
    const QStringList names =
        namesOf(FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, reinterpret_cast<const FcChar8*>(name.constData()),
                               nullptr));
    for (const QString& n : names)
        if (installed.contains(n)) return n;
    return {};
}

// An installed face that has every glyph of the Japanese font names (kana,
// kanji, full-width letters), or "".
QString faceWithGlyphs(const QStringList& installed) {
    FcCharSet* glyphs = FcCharSetCreate();
    for (const FontStandIn& s : fontStandIns)
        for (const char32_t c : text(s.name).toUcs4())
            if (c > 0x7f) FcCharSetAddChar(glyphs, c);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, glyphs);
    FcCharSetDestroy(glyphs);
    const QStringList names = namesOf(pattern);
    for (const QString& n : names)
        if (installed.contains(n)) return n;
    return {};
}

// An installed face with Japanese glyphs to use where a stand-in is
// missing: another stand-in if there is one, else any face that has the
// glyphs, else none (Qt then falls back glyph by glyph).
QString japaneseFallback(const QStringList& installed) {
    for (const FontStandIn& s : fontStandIns)
        if (const QString face = installedName(text(s.face), installed); !face.isEmpty()) return face;
    return faceWithGlyphs(installed);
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
        QFont::insertSubstitution(name, face);
    }
}

QFont toQFont(const Font& font) {
    const QString family = text(horizontalFace(font.name));
    QFont f(family);
    if (const int stretch = standInStretch(font.name); stretch != 100) f.setStretch(stretch);
    f.setPixelSize(resolution().fontHeight(font.size));
    f.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeout);
    return f;
}

} // namespace toolkit::qt
