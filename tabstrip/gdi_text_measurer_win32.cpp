// Measuring captions the way the view draws them: one line, "&" as itself.
#include "tabstrip/gdi_text_measurer_win32.h"

#include <string>

namespace zelvaro {

namespace {

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

} // namespace

GdiTextMeasurer::GdiTextMeasurer() : dpi_(ScreenDpi()) {}

GdiTextMeasurer::GdiTextMeasurer(int dpi) {
    SetDpi(dpi);
}

TextSize GdiTextMeasurer::Measure(std::string_view text, const FontSpec& font) {
    UniqueDc dc(CreateCompatibleDC(nullptr));
    if (!dc) return {};
    HGDIOBJ old = SelectObject(dc.get(), fonts_.Get(font, dpi_));
    const std::string copy(text);
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT on an empty text still gives the height of one line.
    DrawTextA(dc.get(), copy.c_str(), static_cast<int>(copy.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(dc.get(), old);
    const double twipsPerPixel = 1440.0 / dpi_;
    return {(r.right - r.left) * twipsPerPixel, (r.bottom - r.top) * twipsPerPixel};
}

} // namespace zelvaro
