// Colours as the window and the tab strip keep them: 0x00BBGGRR for a fixed
// colour, or kSystemColour + n for system colour n of the desktop's scheme.
#pragma once

#include <cstdint>

namespace zelvaro {

inline constexpr uint32_t kSystemColour = 0x80000000u;

} // namespace zelvaro
