// The banner across the top of the window, drawn in code at the window's own
// resolution: a dark vertical gradient crossed by faint streaks of brushed
// light that rise gently from left to right. tools/make_art.py draws the same
// picture at 96 DPI.
#pragma once

#include <cstdint>
#include <vector>

namespace zelvaro {

// The banner covers these twips at every resolution (423 x 62 pixels at 96 DPI).
inline constexpr int32_t kBannerWidthTwips = 6345;
inline constexpr int32_t kBannerHeightTwips = 930;

struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> greys; // one byte a pixel, rows from the top
    uint8_t At(int x, int y) const {
        return greys[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
};

// The banner at a resolution in dots per inch.
GreyPicture DrawBanner(int dpi);

// The small deterministic generator the artwork's noise comes from
// (SplitMix64), the same in tools/make_art.py.
class ArtRandom {
public:
    explicit ArtRandom(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // Uniform in [0, 1), 53 bits.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Uniform(double low, double high) { return low + (high - low) * Unit(); }

private:
    uint64_t state_;
};

} // namespace zelvaro
