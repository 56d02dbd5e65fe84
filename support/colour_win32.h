// A colour of the portable models as GDI takes it.
#pragma once

#include <windows.h>

#include <cstdint>

#include "support/colour.h"

namespace zelvaro {

// System colours are looked up in the current scheme; a fixed colour keeps
// only its red, green and blue bytes.
COLORREF ResolveColour(uint32_t colour);

} // namespace zelvaro
