// Measuring captions the way the view draws them: one line, "&" as itself.
#include "tabstrip/gdi_text_measurer_win32.h"

#include <string>

#include "support/dpi_win32.h"
#include "support/twips.h"

namespace zelvaro {

GdiTextMeasurer::GdiTextMeasurer() : dpi_(SystemDpi()) {}

GdiTextMeasurer::GdiTextMeasurer(int dpi) {
    SetDpi(dpi);
}

TextSize GdiTextMeasurer::Measure(std::string_view text, const FontSpec& font) {
    UniqueDc dc(CreateCompatibleDC(nullptr));
    if (!dc) return {};
    const Selected selected(dc.get(), fonts_.Get(font, dpi_));
    const std::string copy(text);
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT on an empty text still gives the height of one line.
    DrawTextA(dc.get(), copy.c_str(), static_cast<int>(copy.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    const double twipsPerPixel = TwipsPerPixel(dpi_);
    return {(r.right - r.left) * twipsPerPixel, (r.bottom - r.top) * twipsPerPixel};
}

} // namespace zelvaro
