/*
 * Every answer is worked out afresh from the model, so nothing here can go stale when tabs come
 * and go. A child number is a position among the tabs present at that moment, while a tab index
 * stays with its tab, and 0 stands for no tab. The hit test uses the same rectangles that are
 * reported as a tab's place.
 */
#include "tabstrip/tab_accessible.h"

#include <algorithm>

namespace zelvaro {

// With tabs 1, 3 and 4 present, child 1 is tab 3 and child 3 is none.
int16_t TabAccessible::TabOf(int child) const {
    const std::vector<int16_t> tabs = Children();
    return child >= 0 && static_cast<std::size_t>(child) < tabs.size()
               ? tabs[static_cast<std::size_t>(child)]
               : int16_t{0};
}

int TabAccessible::ChildOf(int16_t tab) const {
    const std::vector<int16_t> tabs = Children();
    const auto at = std::find(tabs.begin(), tabs.end(), tab);
    return tab > 0 && at != tabs.end() ? static_cast<int>(at - tabs.begin()) : -1;
}

TabAccessibleState TabAccessible::State(int16_t tab, bool stripFocused) const {
    return {tab > 0 && tab == SelectedTab(), stripFocused && tab > 0 && tab == FocusedTab()};
}

int16_t TabAccessible::FocusedTab() const {
    const int16_t front = model_.FrontTab();
    return ChildOf(front) >= 0 ? front : int16_t{0};
}

int16_t TabAccessible::SelectedTab() const {
    const int16_t active = model_.ActiveTab();
    return ChildOf(active) >= 0 ? active : int16_t{0};
}

TwipsRect TabAccessible::Bounds(int16_t tab) const {
    TwipsRect all;
    bool any = false;
    for (const Part p : {Part::i1, Part::i2, Part::i3, Part::l1}) {
        const Element* e = model_.Find({p, tab});
        // Hidden or empty pieces would stretch the union towards places where nothing is drawn.
        if (e == nullptr || !e->visible || e->width <= 0 || e->height <= 0) continue;
        const TwipsRect r{e->left, e->top, e->left + e->width, e->top + e->height};
        if (!any) {
            all = r;
            any = true;
            continue;
        }
        all = {std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
               std::max(all.bottom, r.bottom)};
    }
    return all;
}

int16_t TabAccessible::TabAt(int32_t x, int32_t y, int dpi) const {
    const double tpp = TwipsPerPixel(dpi);
    // At 96 dpi a pixel is 15 twips, so pixel 2 is tested at 37.5.
    const double tx = (x + 0.5) * tpp;
    const double ty = (y + 0.5) * tpp;
    for (const int16_t tab : Children()) {
        const TwipsRect r = Bounds(tab);
        // The right and bottom edges are left out, so a shared border belongs to one tab.
        if (tx >= r.left && tx < r.right && ty >= r.top && ty < r.bottom) return tab;
    }
    return 0;
}

bool TabAccessible::DoDefaultAction(int16_t tab) {
    if (ChildOf(tab) < 0) return false;
    model_.Click(ElementId{Part::l1, tab});
    return true;
}

} // namespace zelvaro
