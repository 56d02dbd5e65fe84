#include "support/colour_win32.h"

namespace zelvaro {

COLORREF ResolveColour(uint32_t colour) {
    if ((colour & kSystemColour) != 0) return GetSysColor(static_cast<int>(colour & 0xFF));
    return colour & 0xFFFFFF;
}

} // namespace zelvaro
