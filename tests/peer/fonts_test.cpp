// The Qt peer's faces: a face is drawn at the weight and with the marks
// the model chose, and a family counts as installed only with the glyphs
// of the character set asked for.
#include <QFontDatabase>

#include <gtest/gtest.h>

#include "toolkit/peers/qt/fonts.h"

namespace {

using namespace toolkit;

TEST(QtFaces, EveryWeightAndMarkIsDrawnAsTheModelChoseIt) {
    for (const int weight : {100, 300, 400, 500, 600, 700, 900}) {
        const QFont f = qt::toQFont({.family = "IPAPGothic", .pixelSize = 12, .weight = weight});
        EXPECT_EQ(f.weight(), weight);
        EXPECT_FALSE(f.italic() || f.underline() || f.strikeOut()) << weight;
    }
    const QFont marked = qt::toQFont(
        {.family = "IPAPGothic", .pixelSize = 12, .weight = 400, .italic = true, .underline = true, .strikeout = true});
    EXPECT_TRUE(marked.italic() && marked.underline() && marked.strikeOut());
}

TEST(QtFaces, AFamilyCountsOnlyWithTheGlyphsOfTheCharacterSet) {
    const QStringList families = QFontDatabase::families();
    if (!families.contains("IPAPGothic") || !families.contains("DejaVu Sans"))
        GTEST_SKIP() << "SKIPPED: this machine lacks IPAPGothic or DejaVu Sans";
    qt::QtTextMeter meter;
    EXPECT_EQ(meter.installedFace("IPAPGothic", ShiftJisCharset), "IPAPGothic");
    EXPECT_EQ(meter.installedFace("IPAPGothic", AnsiCharset), "IPAPGothic");
    EXPECT_EQ(meter.installedFace("DejaVu Sans", ShiftJisCharset), std::nullopt); // Latin and more, no kana
    EXPECT_EQ(meter.installedFace("DejaVu Sans", AnsiCharset), "DejaVu Sans");
    EXPECT_EQ(meter.installedFace("DejaVu Sans", DefaultCharset), "DejaVu Sans");
}

} // namespace
