#pragma once
// Text on Qt: the model's faces as QFonts, and lines measured in them.
#include <QFont>
#include <QStringList>

#include "toolkit/drawing/lettering.h"

namespace toolkit::qt {

// A face as Qt draws it, at a whole number of pixels.
QFont toQFont(const TextFace& face);

// The installed faces as Qt lists them, and lines as Qt lays them out.
class QtTextMeter final : public TextMeter {
public:
    std::optional<std::string> installedFace(std::string_view family, int charset) override;
    std::optional<std::string> faceWithGlyphs(std::string_view text) override;
    LineMeasure measure(const TextFace& face, std::string_view text) override;

private:
    const QStringList& installed();
    QStringList installed_;
};

} // namespace toolkit::qt
