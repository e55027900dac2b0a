#pragma once
// The installed fonts as fontconfig knows them. A font is listed under
// several names, one per language ("IPAPGothic" is also "IPA Pゴシック"),
// and Qt lists only one of them, which depends on the locale.
#include <QString>
#include <QStringList>

namespace toolkit::qt {

// The name under which Qt lists (`installed`) the face `face`, or "" if it
// is not installed.
QString installedName(const QString& face, const QStringList& installed);

// An installed face that has every non-ASCII glyph of `text`, or "".
QString faceWithGlyphs(const QString& text, const QStringList& installed);

} // namespace toolkit::qt
