#pragma once
// Cursor routines over the live system; none of them is called by the
// program itself.

#include <cstdint>

#include <windows.h>

namespace zelvaro {

// The cursor's screen position in pixels; 0 when it cannot be read.
std::int32_t CursorX();
std::int32_t CursorY();

// The window under the cursor (the point 0, 0 when the cursor cannot be
// read); null when there is none.
HWND WindowAtCursor();

// The buttons held down now: 1 left, 2 right, 4 middle.
std::int16_t MouseButtons();

} // namespace zelvaro
