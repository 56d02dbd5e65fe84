// The main window's keyboard rules over its layout: which controls Tab walks
// while a page is in front, where the access keys lead, which tab each page
// key chooses, and the names the painted labels give their controls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "window/main_window_layout.h"
#include "window/scroll_action.h"

namespace zelvaro {

// True when the control can be seen while page `front` (0 to 4) is in front:
// the window's own controls and the front page with its controls. The
// pages behind it and everything on them are covered.
bool IsShown(ControlRef ref, int8_t front);

// The controls Tab walks through while page `front` is in front: the
// designed order without the covered ones.
std::vector<ControlRef> FocusOrder(int8_t front);

// Where Tab (back: Shift+Tab) moves the focus from `from`, wrapping around.
// From a control outside the walk (or none) Tab starts at the first, Shift+Tab
// at the last.
ControlRef NextFocus(std::optional<ControlRef> from, bool back, int8_t front);

// The control that Alt with the letter focuses while page `front` is in
// front: the one named by the label holding "&letter", when that label can
// be seen, or the check box whose own caption holds it. Letters match
// without regard to case.
std::optional<ControlRef> AccessKeyTarget(char letter, int8_t front);
// True when the access key also clicks its target, as a check box's does.
bool AccessKeyClicks(ControlRef target);

// What screen readers call a control that a painted label names: the
// label's caption without its "&" and its closing colon, and the unit
// written after the control, if any. Empty for the other controls.
struct AccessibleText {
    std::string name;
    std::string description;
    bool operator==(const AccessibleText&) const = default;
};
AccessibleText AccessibleTextOf(ControlRef ref);

enum class PageKey : uint8_t {
    Next,     // Ctrl+Tab, Ctrl+PageDown: wraps from the last tab to the first
    Previous, // Ctrl+Shift+Tab, Ctrl+PageUp: wraps from the first to the last
    Right,    // Right on the strip: stops at the last tab
    Left,     // Left on the strip: stops at the first tab
    First,    // Home on the strip
    Last,     // End on the strip
};

// The keys the window's keyboard rules look at, whatever the platform calls
// them; every other key is Other.
enum class WindowKey : uint8_t { Tab, PageDown, PageUp, Right, Left, Up, Down, Home, End, Other };

// The page key that a key press makes: Ctrl+Tab and Ctrl+PageDown/PageUp
// anywhere in the window (Shift turns Ctrl+Tab back), and the arrows, Home
// and End while the tab strip has the focus (onStrip) and Ctrl is up.
std::optional<PageKey> ToPageKey(WindowKey key, bool ctrl, bool shift, bool onStrip);

// The tab (1 to count) that a page key chooses from tab `current`.
int16_t PageKeyTarget(PageKey key, int16_t current, int16_t count);

// What a key does to the focused scroll bar, as the system's own scroll bar
// control answers it: Left and Up step back, Right and Down forward, the page
// keys step a page, Home and End go to the ends. Other keys do nothing.
std::optional<ScrollAction> ScrollBarKeyAction(WindowKey key);

} // namespace zelvaro
