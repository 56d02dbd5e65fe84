// Measuring captions the way the view draws them: one line, "&" as itself.
#include "tabstrip/gdi_text_measurer_win32.h"

#include <string>

#include "support/dpi_win32.h"
#include "support/twips.h"

namespace zelvaro {

GdiTextMeasurer::GdiTextMeasurer(FontCache& fonts) : dpi_(SystemDpi()), fonts_(fonts) {}

GdiTextMeasurer::GdiTextMeasurer(FontCache& fonts, int dpi) : fonts_(fonts) {
    SetDpi(dpi);
}

TextSize GdiTextMeasurer::Measure(std::string_view text, const FontSpec& font) {
    // One memory DC serves every measurement: the window measures dozens of
    // captions as it starts, and each DC made costs a trip through GDI.
    if (!dc_) dc_.reset(CreateCompatibleDC(nullptr));
    if (!dc_) return {};
    const Selected selected(dc_.get(), fonts_.Get(font, dpi_));
    const std::string copy(text);
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT on an empty text still gives the height of one line.
    DrawTextA(dc_.get(), copy.c_str(), static_cast<int>(copy.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    const double twipsPerPixel = TwipsPerPixel(dpi_);
    return {(r.right - r.left) * twipsPerPixel, (r.bottom - r.top) * twipsPerPixel};
}

} // namespace zelvaro
