// Twips (1/1440 inch) to pixels at a resolution, in one place for the whole
// program: the layout is kept in twips and turned into pixels only where a
// window is placed, painted or hit-tested.
#pragma once

#include <cmath>
#include <cstdint>

namespace zelvaro {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kDefaultDpi = 96; // 15 twips a pixel

// Each value is rounded on its own, halves to even, so that pieces sharing an
// edge in twips share it in pixels.
inline int32_t TwipsToPixels(double twips, int dpi) {
    return static_cast<int32_t>(std::nearbyint(twips * dpi / kTwipsPerInch));
}

inline double TwipsPerPixel(int dpi) {
    return static_cast<double>(kTwipsPerInch) / dpi;
}

} // namespace zelvaro
