#include "toolkit/peers/qt/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>

#include "toolkit/peers/qt/fontconfig.h"

namespace toolkit::qt {

namespace {
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::optional<std::string> named(const QString& face) {
    if (face.isEmpty()) return std::nullopt;
    return face.toStdString();
}
} // namespace

QFont toQFont(const TextFace& face) {
    QFont f(text(face.family));
    f.setPixelSize(face.pixelSize);
    f.setStretch(face.stretch); // set even at 100: a painter fills what is unset from its widget's font
    f.setWeight(face.weight >= 700 ? QFont::Bold : QFont::Normal);
    f.setItalic(face.italic);
    f.setUnderline(face.underline);
    f.setStrikeOut(face.strikeout);
    return f;
}

const QStringList& QtTextMeter::installed() {
    if (installed_.isEmpty()) installed_ = QFontDatabase::families();
    return installed_;
}

std::optional<std::string> QtTextMeter::installedFace(std::string_view family) {
    return named(installedName(text(family), installed()));
}

std::optional<std::string> QtTextMeter::faceWithGlyphs(std::string_view glyphs) {
    return named(qt::faceWithGlyphs(text(glyphs), installed()));
}

LineMeasure QtTextMeter::measure(const TextFace& face, std::string_view line) {
    const QFontMetrics metrics(toQFont(face));
    const QString s = text(line);
    LineMeasure m{metrics.ascent(), metrics.height(), s.isEmpty() ? 0 : metrics.horizontalAdvance(s), {}};
    if (const QRect ink = metrics.tightBoundingRect(s); !s.isEmpty() && !ink.isEmpty())
        m.ink = {ink.left(), ink.top(), ink.right(), ink.bottom()};
    return m;
}

} // namespace toolkit::qt
