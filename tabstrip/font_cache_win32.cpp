// Creating and keeping the strip's fonts.
#include "tabstrip/font_cache_win32.h"

#include <cmath>
#include <string>

namespace zelvaro {

namespace {

HFONT CreateSpecFont(const FontSpec& font, int dpi) {
    const auto height = -static_cast<int>(std::lround(font.points * dpi / 72.0));
    return CreateFontA(height, 0, 0, 0, FontWeight(font), FALSE, font.underline, FALSE,
                       font.symbol ? SYMBOL_CHARSET : DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       font.face.c_str());
}

} // namespace

HFONT FontCache::Get(const FontSpec& font, int dpi) {
    for (const Entry& e : fonts_)
        if (e.dpi == dpi && e.wanted == font) return e.font.get();
    fonts_.push_back({font, dpi, UniqueFont(CreateSpecFont(font, dpi))});
    return fonts_.back().font.get();
}

bool FontCache::HasFace(std::string_view face, bool symbol) {
    FontSpec wanted;
    wanted.face = std::string(face);
    wanted.symbol = symbol;
    UniqueFont font(CreateSpecFont(wanted, 96));
    UniqueDc dc(CreateCompatibleDC(nullptr));
    if (!font || !dc) return false;
    const Selected selected(dc.get(), font.get());
    char actual[LF_FACESIZE] = {};
    GetTextFaceA(dc.get(), LF_FACESIZE, actual);
    return lstrcmpiA(actual, wanted.face.c_str()) == 0;
}

} // namespace zelvaro
