#pragma once
// Text as the model lays it out: the face a font resolves to (the rule of
// toolkit/drawing/fonts.h), at a pixel size and width, and what a line of text
// measures in it. The peer only measures and draws lines; where a line
// goes, how narrow it is drawn and where it breaks are decided here and in
// toolkit/drawing/drawing.h.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "toolkit/model/basics.h"
#include "toolkit/drawing/caption_line.h"
#include "toolkit/drawing/fonts.h"
#include "toolkit/model/pixels.h"

namespace toolkit {

// A face as it is drawn: an installed family, the height of its
// characters in pixels, its width in per cent, and the rest of the font
// it draws (toolkit/drawing/fonts.h says what each means).
struct TextFace {
    std::string family;
    int pixelSize = 1;
    int stretch = 100;
    int weight = 400;
    int charset = ShiftJisCharset;
    bool italic = false, underline = false, strikeout = false;
    friend bool operator==(const TextFace&, const TextFace&) = default;
};

// One line of text measured in a face, in pixels.
struct LineMeasure {
    int ascent = 0;  // the face's ascent
    int height = 0;  // the face's line height
    int advance = 0; // how far the line moves the pen (0 for no text)
    Ink ink;         // the glyphs' extent about the origin (all 0 for no ink)
};

// What a peer provides for text: its installed faces and a line's measure.
class TextMeter {
public:
    virtual ~TextMeter() = default;
    // The platform's name for an installed family (it may list it under
    // another name, in another language) that has the character set's
    // glyphs (DefaultCharset: any); nothing if there is none.
    virtual std::optional<std::string> installedFace(std::string_view family, int charset) = 0;
    // An installed family that has every glyph of `text`; nothing if none.
    virtual std::optional<std::string> faceWithGlyphs(std::string_view text) = 0;
    virtual LineMeasure measure(const TextFace& face, std::string_view text) = 0;
};

// The faces resolved once for the program, and the lines measured in them.
class Lettering {
public:
    // Resolves every face of the stand-in table, saying on stderr which
    // stand-ins are missing.
    explicit Lettering(TextMeter& meter);

    // The face that draws `font` at the resolution. A character set not in
    // the list of toolkit/drawing/fonts.h is refused (std::invalid_argument).
    TextFace face(const Font& font, const Resolution& at);
    LineMeasure measure(const TextFace& face, std::string_view text);
    // A caption's extent on one line: its advance and the face's line
    // height (no caption: width 0, one line high).
    PixelSize extent(const Font& font, const Resolution& at, std::string_view text);

private:
    struct Choice {
        std::string family;
        int stretch = 100;
    };
    const Choice& choose(std::string_view name, int charset);
    std::optional<Choice> standIn(std::string_view name, int charset);

    TextMeter& meter_;
    std::map<std::pair<std::string, int>, Choice, std::less<>> chosen_;
    std::set<std::string> reported_;
    std::map<std::tuple<std::string, int, int, int, int, bool, bool, bool, std::string>, LineMeasure> measured_;
};

} // namespace toolkit
