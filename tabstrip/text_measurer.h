// What the tab strip needs from the platform to size its captions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvaro {

struct FontSpec {
    std::string face = "Tahoma";
    double points = 8.25;
    bool bold = false;
    bool symbol = false; // symbol character set (the glyph's Marlett)
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

struct TextSize {
    double width = 0;  // twips
    double height = 0; // twips
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The size of a one-line caption drawn in the font, "&" counted as itself.
    virtual TextSize Measure(std::string_view text, const FontSpec& font) = 0;
};

} // namespace zelvaro
