#include "app/scroll_action.h"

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

} // namespace zelvaro
