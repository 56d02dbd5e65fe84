// Caption sizes measured with GDI on the screen, in twips.
#pragma once

#include "tabstrip/font_cache_win32.h"
#include "tabstrip/text_measurer.h"

namespace zelvaro {

class GdiTextMeasurer : public TextMeasurer {
public:
    // Measures at the screen's resolution, or at the given one (a window's own).
    GdiTextMeasurer();
    explicit GdiTextMeasurer(int dpi);
    TextSize Measure(std::string_view text, const FontSpec& font) override;
    // A window moved to a monitor of another scale measures at that one from now on.
    void SetDpi(int dpi) { dpi_ = dpi > 0 ? dpi : 96; }
    int Dpi() const { return dpi_; }

private:
    int dpi_;
    // Declared after the fonts, so the DC ends first and never holds a deleted font.
    FontCache fonts_;
    UniqueDc dc_;
};

} // namespace zelvaro
