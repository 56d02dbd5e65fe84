/*
 * Answers the views' questions about the buttons and passes a press on to the engine. No pressed
 * state is kept here: Pressed asks the engine afresh, so a view has to redraw after a change,
 * which Press requests through Refresh.
 */
#include "window/click_bar.h"

#include <algorithm>

namespace zelvaro {

bool ClickBar::Pressed(std::size_t button) const {
    if (button >= kClickBarButtons.size()) return false;
    return engine_.ClickType().Shown(doubleBox_.Value() != 0) == kClickBarButtons[button].type;
}

void ClickBar::Press(std::size_t button) {
    if (!Enabled() || button >= kClickBarButtons.size()) return;
    engine_.ChooseClick(kClickBarButtons[button].type);
    Refresh();
}

Point ClickBar::Place(std::optional<int32_t> x, std::optional<int32_t> y,
                      const std::vector<ScreenRect>& screens, ScreenRect primaryWork,
                      int32_t width) {
    if (x && y) {
        const Point stored{*x, *y};
        if (std::any_of(screens.begin(), screens.end(),
                        [stored](const ScreenRect& s) { return zelvaro::Contains(s, stored); }))
            return stored;
    }
    // A work area 1920 wide from x = 0 and a bar 300 wide give x = 1620.
    return {primaryWork.x + primaryWork.width - width, primaryWork.y};
}

} // namespace zelvaro
