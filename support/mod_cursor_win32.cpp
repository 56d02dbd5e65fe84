#include "support/mod_cursor_win32.h"

namespace zelvaro {
namespace {

// A failed read leaves the point at 0, 0.
POINT CursorPoint() {
    POINT point = {0, 0};
    if (!GetCursorPos(&point)) point = {0, 0};
    return point;
}

} // namespace

std::int32_t CursorX() {
    return CursorPoint().x;
}

std::int32_t CursorY() {
    return CursorPoint().y;
}

HWND WindowAtCursor() {
    return WindowFromPoint(CursorPoint());
}

std::int16_t MouseButtons() {
    struct Button {
        int key;
        std::int16_t bit;
    };
    static constexpr Button buttons[] = {{VK_LBUTTON, 1}, {VK_RBUTTON, 2}, {VK_MBUTTON, 4}};
    std::int16_t mask = 0;
    for (const Button& b : buttons) {
        // The high bit of the 16-bit state says the button is down now.
        if (static_cast<std::int16_t>(GetAsyncKeyState(b.key)) < 0)
            mask = static_cast<std::int16_t>(mask | b.bit);
    }
    return mask;
}

} // namespace zelvaro
