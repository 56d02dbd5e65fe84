// GDI fonts for the strip's captions, made once per face, size, weight and
// screen resolution and owned here until the cache goes.
#pragma once

#include "support/unique_handle_win32.h"
#include "tabstrip/text_measurer.h"

#include <windows.h>

#include <string_view>
#include <vector>

namespace zelvaro {

class FontCache {
public:
    HFONT Get(const FontSpec& font, int dpi);
    size_t Size() const { return fonts_.size(); }
    // Whether the system has a font of exactly this face (not a stand-in).
    static bool HasFace(std::string_view face, bool symbol);

private:
    struct Entry {
        FontSpec wanted;
        int dpi;
        UniqueFont font;
    };
    std::vector<Entry> fonts_;
};

// The glyph's font is of weight 500; captions are normal or bold.
inline int FontWeight(const FontSpec& font) {
    return font.bold ? FW_BOLD : (font.symbol ? 500 : FW_NORMAL);
}

} // namespace zelvaro
