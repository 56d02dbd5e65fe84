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

// A rectangle in pixels of a container; right and bottom lie outside.
struct PixelRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int32_t x, int32_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    bool operator==(const PixelRect&) const = default;
};

// A rectangle in twips; right and bottom lie outside.
struct TwipsRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const TwipsRect&) const = default;
};

// Each edge rounded on its own, as TwipsToPixels rounds a value.
inline PixelRect TwipsToPixels(const TwipsRect& r, int dpi) {
    return {TwipsToPixels(r.left, dpi), TwipsToPixels(r.top, dpi), TwipsToPixels(r.right, dpi),
            TwipsToPixels(r.bottom, dpi)};
}

struct PixelPoint {
    int32_t x = 0, y = 0;
    bool operator==(const PixelPoint&) const = default;
};

} // namespace zelvaro
