/*
 * Turns the toolkit's text faces into Qt fonts and answers questions about installed families and
 * the size of a line. Strings arrive as UTF-8 and become QStrings for Qt. measure builds its font
 * with toQFont, so its figures hold for text drawn with a font made the same way. Both face
 * lookups share one family list, read on first use.
 */
#include "toolkit/peers/qt/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <algorithm>

#include "toolkit/peers/qt/fontconfig.h"

namespace toolkit::qt {

namespace {
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::optional<std::string> named(const QString& face) {
    if (face.isEmpty()) return std::nullopt;
    return face.toStdString();
}

// Qt's name for the script of a character set (toolkit/drawing/fonts.h).
QFontDatabase::WritingSystem writingSystemOf(int charset) {
    switch (charset) {
    case DefaultCharset: return QFontDatabase::Any;
    case SymbolCharset: return QFontDatabase::Symbol;
    case ShiftJisCharset: return QFontDatabase::Japanese;
    case HangulCharset:
    case JohabCharset: return QFontDatabase::Korean;
    case Gb2312Charset: return QFontDatabase::SimplifiedChinese;
    case Big5Charset: return QFontDatabase::TraditionalChinese;
    case GreekCharset: return QFontDatabase::Greek;
    case VietnameseCharset: return QFontDatabase::Vietnamese;
    case HebrewCharset: return QFontDatabase::Hebrew;
    case ArabicCharset: return QFontDatabase::Arabic;
    case RussianCharset: return QFontDatabase::Cyrillic;
    case ThaiCharset: return QFontDatabase::Thai;
    default: return QFontDatabase::Latin; // ANSI, Mac, Turkish, Baltic, East Europe, OEM
    }
}
} // namespace

QFont toQFont(const TextFace& face) {
    QFont f(text(face.family));
    f.setPixelSize(face.pixelSize);
    f.setStretch(face.stretch); // set even at 100: a painter fills what is unset from its widget's font
    // Qt's weights run from 1 to 1000: a weight of 0 becomes 1, and 1200 becomes 1000.
    f.setWeight(static_cast<QFont::Weight>(std::clamp(face.weight, 1, 1000)));
    f.setItalic(face.italic);
    f.setUnderline(face.underline);
    f.setStrikeOut(face.strikeout);
    return f;
}

const QStringList& QtTextMeter::installed() {
    // An empty list is asked for again; once filled, it does not see fonts installed later.
    if (installed_.isEmpty()) installed_ = QFontDatabase::families();
    return installed_;
}

std::optional<std::string> QtTextMeter::installedFace(std::string_view family, int charset) {
    const QString name = installedName(text(family), installed());
    const QFontDatabase::WritingSystem script = writingSystemOf(charset);
    // A family that exists but lacks the script counts as missing; DefaultCharset maps to Any and
    // skips that test.
    if (name.isEmpty() || (script != QFontDatabase::Any && !QFontDatabase::writingSystems(name).contains(script)))
        return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> QtTextMeter::faceWithGlyphs(std::string_view glyphs) {
    // The qt:: is needed, since the member of the same name hides the free function.
    return named(qt::faceWithGlyphs(text(glyphs), installed()));
}

LineMeasure QtTextMeter::measure(const TextFace& face, std::string_view line) {
    const QFontMetrics metrics(toQFont(face));
    const QString s = text(line);
    LineMeasure m{metrics.ascent(), metrics.height(), s.isEmpty() ? 0 : metrics.horizontalAdvance(s), {}};
    // A line of spaces has an advance but no ink, so m.ink keeps its initial value. QRect's
    // right() is the last column inside: left 1 and width 8 give 8.
    if (const QRect ink = metrics.tightBoundingRect(s); !s.isEmpty() && !ink.isEmpty())
        m.ink = {ink.left(), ink.top(), ink.right(), ink.bottom()};
    return m;
}

} // namespace toolkit::qt
