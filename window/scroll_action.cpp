/*
 * Translates each scroll action into one call on the bar's model, or none for EndScroll, and sizes
 * the thumb for a resolution. Steps start from the value the model holds on entry.
 */
#include "window/scroll_action.h"

#include <cmath>

namespace zelvaro {

void ApplyScrollAction(ScrollBar& bar, ScrollAction action, int32_t thumb) {
    const int32_t value = bar.Value();
    switch (action) {
    case ScrollAction::LineLeft:
        bar.UserChange(value - bar.SmallChange());
        break;
    case ScrollAction::LineRight:
        bar.UserChange(value + bar.SmallChange());
        break;
    case ScrollAction::PageLeft:
        bar.UserChange(value - bar.LargeChange());
        break;
    case ScrollAction::PageRight:
        bar.UserChange(value + bar.LargeChange());
        break;
    case ScrollAction::ToLeft:
        bar.UserChange(bar.Min());
        break;
    case ScrollAction::ToRight:
        bar.UserChange(bar.Max());
        break;
    case ScrollAction::ThumbTrack:
        bar.UserScroll(thumb);
        break;
    case ScrollAction::ThumbPosition:
        bar.UserChange(thumb);
        break;
    case ScrollAction::EndScroll:
        break;
    }
}

int ThumbPixels(int dpi) {
    constexpr int kArrowAt96 = 16;
    // A dpi of zero or less counts as 96. Dividing by 96.0 keeps the fraction for rounding: 100
    // gives 16.67, so 17 pixels.
    return static_cast<int>(std::lround(kArrowAt96 * (dpi > 0 ? dpi : 96) / 96.0));
}

} // namespace zelvaro
