#include "toolkit/drawing/lettering.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string>

#include "toolkit/drawing/fonts.h"

namespace toolkit {

namespace {
const FontStandIn* rowOf(std::string_view name) {
    for (const FontStandIn& s : fontStandIns)
        if (s.name == name) return &s;
    return nullptr;
}

// Every named face of the table, for a face with their glyphs.
std::string tableGlyphs() {
    std::string glyphs;
    for (const FontStandIn& s : fontStandIns) glyphs += s.name;
    return glyphs;
}
} // namespace

Lettering::Lettering(TextMeter& meter) : meter_(meter) {
    for (const FontStandIn& s : fontStandIns) choose(s.name, standInCharset);
}

// Rules 3 and 4 of toolkit/drawing/fonts.h for a row of the table.
std::optional<Lettering::Choice> Lettering::standIn(std::string_view name, int charset) {
    const FontStandIn* row = rowOf(name);
    if (!row) return std::nullopt;
    if (auto face = meter_.installedFace(row->face, charset)) return Choice{*face, row->stretch};
    std::optional<std::string> instead;
    for (const FontStandIn& s : fontStandIns)
        if (!instead) instead = meter_.installedFace(s.face, charset);
    if (!instead) instead = meter_.faceWithGlyphs(tableGlyphs());
    if (reported_.insert(std::string(row->face)).second) {
        const std::string using_ = instead ? "using " + *instead : "no installed font has Japanese glyphs";
        std::fprintf(stderr, "mirufea: font %.*s (for %.*s) is not installed; %s\n", static_cast<int>(row->face.size()),
                     row->face.data(), static_cast<int>(name.size()), name.data(), using_.c_str());
    }
    if (!instead) return std::nullopt;
    return Choice{*instead, row->stretch};
}

const Lettering::Choice& Lettering::choose(std::string_view named, int charset) {
    const std::string_view name = horizontalFace(named);
    const std::pair<std::string, int> key{name, charset};
    if (auto it = chosen_.find(key); it != chosen_.end()) return it->second;
    Choice choice{std::string(name)};
    if (auto face = meter_.installedFace(name, charset)) {
        choice.family = *face;
    } else {
        bool found = false;
        if (const FontStandIn* row = rowOf(name))
            for (std::string_view system : row->systemFaces)
                if (!system.empty())
                if (auto face = meter_.installedFace(system, charset); face && !found) {
                    choice.family = *face;
                    found = true;
                }
        if (!found)
            if (auto s = standIn(name, charset)) choice = *s;
    }
    return chosen_.emplace(key, choice).first->second;
}

TextFace Lettering::face(const Font& font, const Resolution& at) {
    if (std::find(std::begin(characterSets), std::end(characterSets), font.charset) == std::end(characterSets))
        throw std::invalid_argument("font " + font.name + ": no character set " + std::to_string(font.charset));
    const Choice& c = choose(font.name, font.charset);
    return {.family = c.family,
            .pixelSize = at.fontHeight(font.size),
            .stretch = c.stretch,
            .weight = font.weight,
            .charset = font.charset,
            .italic = font.italic,
            .underline = font.underline,
            .strikeout = font.strikeout};
}

LineMeasure Lettering::measure(const TextFace& face, std::string_view text) {
    auto key = std::make_tuple(face.family, face.pixelSize, face.stretch, face.weight, face.charset, face.italic,
                               face.underline, face.strikeout, std::string(text));
    auto it = measured_.find(key);
    if (it == measured_.end()) it = measured_.emplace(std::move(key), meter_.measure(face, text)).first;
    return it->second;
}

PixelSize Lettering::extent(const Font& font, const Resolution& at, std::string_view text) {
    const LineMeasure m = measure(face(font, at), text);
    return {text.empty() ? 0 : m.advance, m.height};
}

} // namespace toolkit
