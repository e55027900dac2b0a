/*
 * Asks fontconfig for fonts matching a family name or a set of characters, and picks the first of
 * their names that is also in the caller's list. Both lookups hand their pattern to one helper,
 * which destroys it.
 */
#include "toolkit/linux/fontconfig.h"

#include <fontconfig/fontconfig.h>

namespace toolkit::qt {

namespace {

// Every family name, in every language, of every installed font that
// fontconfig finds for `pattern`.
QStringList namesOf(FcPattern* pattern) {
    QStringList names;
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, wanted)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* name = nullptr;
            // Names are numbered from 0, and the first number without one ends the loop. Each is
            // copied before the set owning it goes.
            for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n)
                names << QString::fromUtf8(reinterpret_cast<const char*>(name));
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return names;
}

} // namespace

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

QString faceWithGlyphs(const QString& text, const QStringList& installed) {
    FcCharSet* glyphs = FcCharSetCreate();
    // A surrogate pair counts as one character here. ASCII-only text leaves the set empty, which
    // rules out no font.
    for (const char32_t c : text.toUcs4())
        if (c > 0x7f) FcCharSetAddChar(glyphs, c);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, glyphs);
    // The pattern keeps its own reference to the set.
    FcCharSetDestroy(glyphs);
    const QStringList names = namesOf(pattern);
    for (const QString& n : names)
        if (installed.contains(n)) return n;
    return {};
}

} // namespace toolkit::qt
