#include "tabstrip/tab_view_rules.h"

#include <algorithm>
#include <cmath>

namespace zelvaro {

PixelRect ElementPixels(const Element& e, int dpi) {
    return TwipsToPixels(TwipsRect{e.left, e.top, e.left + e.width, e.top + e.height}, dpi);
}

ElementId ElementAtPixel(const Tab& tab, int32_t x, int32_t y, int dpi) {
    const double tpp = TwipsPerPixel(dpi);
    return tab.HitTest((x + 0.5) * tpp, (y + 0.5) * tpp);
}

const Element* FocusCaption(const Tab& tab) {
    const int16_t front = tab.FrontTab();
    const Element* caption = front > 0 ? tab.Find({Part::l1, front}) : nullptr;
    return caption != nullptr && caption->visible ? caption : nullptr;
}

std::vector<MenuEntry> MenuEntries(const TabMenu& items) {
    std::vector<MenuEntry> entries;
    for (int16_t j = 0; j < kMenuItemCount; ++j) {
        if (!items[j].visible) continue;
        std::string text;
        for (const char c : items[j].caption) {
            text += c;
            if (c == '&') text += '&';
        }
        entries.push_back({j, std::move(text)});
    }
    return entries;
}

PixelPoint MenuAnchor(double left, double top, int dpi) {
    const double tpp = TwipsPerPixel(dpi);
    return {static_cast<int32_t>(std::nearbyint(left / tpp)),
            static_cast<int32_t>(std::nearbyint(top / tpp))};
}

std::array<PixelPoint, 3> ListGlyph(const PixelRect& box) {
    const int32_t w = box.right - box.left;
    const int32_t h = box.bottom - box.top;
    const int32_t half = std::max<int32_t>(2, std::min(w, h) / 4);
    const int32_t cx = box.left + w / 2;
    const int32_t top = box.top + (h - half) / 2;
    return {{{cx - half, top}, {cx + half, top}, {cx, top + half}}};
}

} // namespace zelvaro
