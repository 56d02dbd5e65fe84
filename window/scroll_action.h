// What the user did to a scroll bar, as its native view reports it, and the
// step each action makes on the scroll bar's model.
#pragma once

#include <cstdint>

#include "window/controls.h"

namespace zelvaro {

enum class ScrollAction : uint8_t {
    LineLeft,      // the left arrow
    LineRight,     // the right arrow
    PageLeft,      // the track left of the thumb
    PageRight,     // the track right of the thumb
    ToLeft,        // Home: the leftmost value
    ToRight,       // End: the rightmost value
    ThumbTrack,    // the thumb is being dragged
    ThumbPosition, // the thumb was let go
    EndScroll,     // the action is over; it carries no step
};

// Arrows step by SmallChange, the track by LargeChange, Home and End jump to
// the ends; a drag raises Scroll at each step and letting go raises Change.
// thumb is where the thumb stands, read only for the two thumb actions.
void ApplyScrollAction(ScrollBar& bar, ScrollAction action, int32_t thumb);

// The thumb's length in pixels at dpi: the bar has no page, so its thumb is
// the system's small square, as wide as a scroll arrow (16 pixels at 96 DPI).
int ThumbPixels(int dpi);

} // namespace zelvaro
