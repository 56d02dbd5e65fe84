/*
 * Measures how far the button text stands out from white to choose between designed and system
 * colours, then maps each designed role to match that choice.
 */
#include "window/page_colours.h"

#include <algorithm>

#include "support/real_math.h"

namespace zelvaro {

namespace {

constexpr double kLeastTextContrast = 4.5;
constexpr uint32_t kWhite = 0x00FFFFFF;

// Undoes the sRGB curve for one channel; the mask lets callers pass a shifted colour with higher
// bytes still set.
double Linear(uint32_t channel) {
    const double c = static_cast<double>(channel & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : Pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t colour) {
    return 0.2126 * Linear(colour) + 0.7152 * Linear(colour >> 8) + 0.0722 * Linear(colour >> 16);
}

} // namespace

double ContrastRatio(uint32_t a, uint32_t b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The 0.05 keeps the divisor above zero for black: white against black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool UseSystemPageColours(bool highContrast, uint32_t buttonText) {
    return highContrast || ContrastRatio(buttonText, kWhite) < kLeastTextContrast;
}

ColourRole PageColour(ColourRole designed, bool systemColours) {
    if (!systemColours) return designed;
    switch (designed) {
    case ColourRole::White:
        return ColourRole::Window;
    case ColourRole::ButtonText:
        return ColourRole::WindowText;
    case ColourRole::LinkBlue:
        return ColourRole::HotLight;
    default:
        return designed;
    }
}

} // namespace zelvaro
