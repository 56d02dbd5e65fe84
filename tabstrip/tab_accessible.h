// The tab strip as screen readers see it, whatever presents it: the strip is
// a page tab list whose children are the present tabs, in the order of the
// tabs, each named by its caption, selected while it is the active tab,
// focused while the strip has the focus and it is the front tab, placed
// where its edges and body are, with a default action that chooses it as a
// click does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/twips.h"
#include "tabstrip/tab.h"

namespace zelvaro {

struct TabAccessibleState {
    bool selected = false;
    bool focused = false;
    bool operator==(const TabAccessibleState&) const = default;
};

class TabAccessible {
public:
    explicit TabAccessible(Tab& model) : model_(model) {}

    // The name of the default action, the one that chooses a tab.
    static constexpr const char* kDefaultAction = "Switch";

    // The children: the present tabs' indexes, in order.
    std::vector<int16_t> Children() const { return model_.PresentTabs(); }
    // The tab of child i (from 0); 0 for none.
    int16_t TabOf(int child) const;
    // Child number of a tab (from 0); -1 for none.
    int ChildOf(int16_t tab) const;
    std::string Name(int16_t tab) const { return model_.TabCaption(tab); }
    TabAccessibleState State(int16_t tab, bool stripFocused) const;
    // The tab the focus is on while the strip has it; 0 for none.
    int16_t FocusedTab() const;
    // The tab shown as chosen; 0 for none.
    int16_t SelectedTab() const;
    // Where a tab's edges, body and caption stand together; empty for a tab
    // of nothing shown.
    TwipsRect Bounds(int16_t tab) const;
    // The tab at a pixel of the strip at a resolution, as the pixel's
    // centre decides; 0 for none.
    int16_t TabAt(int32_t x, int32_t y, int dpi) const;
    // Chooses the tab as a click on it does; false for no such tab.
    bool DoDefaultAction(int16_t tab);

private:
    Tab& model_;
};

} // namespace zelvaro
