// Caption sizes measured with GDI on the screen, in twips.
#pragma once

#include "tabstrip/font_cache_win32.h"
#include "tabstrip/text_measurer.h"

namespace zelvaro {

class GdiTextMeasurer : public TextMeasurer {
public:
    GdiTextMeasurer();
    TextSize Measure(std::string_view text, const FontSpec& font) override;

private:
    int dpi_;
    FontCache fonts_;
};

} // namespace zelvaro
