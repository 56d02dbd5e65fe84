#include "app/main_window_measurer_win32.h"

#include <windows.h>

#include <cmath>
#include <string>

namespace zelvaro {

TextSize GdiTextMeasurer::Measure(std::string_view text, const FontSpec& font) {
    const HDC dc = GetDC(nullptr);
    if (dc == nullptr) return {};
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    const int height = -static_cast<int>(std::lround(font.points * dpi / 72.0));
    const HFONT hfont =
        CreateFontA(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                    font.symbol ? SYMBOL_CHARSET : DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, font.face.c_str());
    const HGDIOBJ old = SelectObject(dc, hfont);
    SIZE size{0, 0};
    const std::string copy(text);
    // A failed measure leaves the size at zero, which lays the caption out empty.
    static_cast<void>(
        GetTextExtentPoint32A(dc, copy.c_str(), static_cast<int>(copy.size()), &size));
    SelectObject(dc, old);
    DeleteObject(hfont);
    ReleaseDC(nullptr, dc);
    const double twipsPerPixel = 1440.0 / dpi;
    return {size.cx * twipsPerPixel, size.cy * twipsPerPixel};
}

} // namespace zelvaro
