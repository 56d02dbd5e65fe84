// Caption sizes measured with GDI on the screen, in twips.
#pragma once

#include "tabstrip/font_cache_win32.h"
#include "tabstrip/text_measurer.h"

namespace zelvaro {

class GdiTextMeasurer : public TextMeasurer {
public:
    // Measures at the screen's resolution, or at the given one (a window's
    // own), in fonts from the given cache, which must outlive the measurer.
    explicit GdiTextMeasurer(FontCache& fonts);
    GdiTextMeasurer(FontCache& fonts, int dpi);
    TextSize Measure(std::string_view text, const FontSpec& font) override;
    // A window moved to a monitor of another scale measures at that one from now on.
    void SetDpi(int dpi) { dpi_ = dpi > 0 ? dpi : 96; }
    int Dpi() const { return dpi_; }

private:
    int dpi_;
    // Shared with the window, so that each font is made once in the program.
    // A font is selected into the DC only while one caption is measured.
    FontCache& fonts_;
    UniqueDc dc_;
};

} // namespace zelvaro
