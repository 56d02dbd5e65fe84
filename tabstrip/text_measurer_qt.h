// Measuring the strip's captions with Qt's font metrics, as the Qt view
// draws them: one line, "&" as itself.
#pragma once

#include "tabstrip/text_measurer.h"

namespace zelvaro {

class QtTextMeasurer : public TextMeasurer {
public:
    explicit QtTextMeasurer(int dpi) : dpi_(dpi) {}
    void SetDpi(int dpi) { dpi_ = dpi; }
    TextSize Measure(std::string_view text, const FontSpec& font) override;

private:
    int dpi_;
};

} // namespace zelvaro
