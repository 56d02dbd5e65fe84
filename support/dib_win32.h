// Bitmaps made from pixels the program computes itself.
#pragma once

#include <windows.h>

#include <cstdint>

namespace zelvaro {

// A 32-bit device-independent bitmap, rows from the top, each pixel laid out
// as 0x00RRGGBB; pixels points at its width x height values (null on failure).
HBITMAP CreateTopDownDib(int width, int height, uint32_t*& pixels);

} // namespace zelvaro
