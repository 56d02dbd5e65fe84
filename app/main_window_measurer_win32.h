// Sizes the tab strip's captions with GDI on the screen, in twips.
#pragma once

#include "tabstrip/text_measurer.h"

namespace zelvaro {

class GdiTextMeasurer : public TextMeasurer {
public:
    TextSize Measure(std::string_view text, const FontSpec& font) override;
};

} // namespace zelvaro
