// The rules every view of the tab strip follows, whatever draws it: where an
// element stands in pixels, which element a pixel belongs to, where the
// focus rectangle goes, what the list of all tabs shows and where, and the
// list glyph drawn when the symbol font is missing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/twips.h"
#include "tabstrip/tab.h"

namespace zelvaro {

// An element's rectangle in the strip's pixels. Each edge is rounded on its
// own, so pieces that share an edge in twips share it in pixels.
PixelRect ElementPixels(const Element& e, int dpi);

// The topmost element that takes the mouse at a pixel, as its centre decides.
ElementId ElementAtPixel(const Tab& tab, int32_t x, int32_t y, int dpi);

// The caption the focus rectangle surrounds while the strip has the focus:
// the front tab's, when it is shown; null otherwise.
const Element* FocusCaption(const Tab& tab);

// An item of the list of all tabs as a menu shows it: the item's index (the
// choice the strip is told) and its text, "&" doubled so that a menu shows it
// as itself rather than as a mnemonic.
struct MenuEntry {
    int16_t item = 0;
    std::string text;
    bool operator==(const MenuEntry&) const = default;
};
std::vector<MenuEntry> MenuEntries(const TabMenu& items);

// The list's top-left corner in the strip's pixels, from its place in twips.
PixelPoint MenuAnchor(double left, double top, int dpi);

// The list glyph as a solid triangle pointing down, centred in the glyph's
// box: its left, right and bottom corners.
std::array<PixelPoint, 3> ListGlyph(const PixelRect& box);

} // namespace zelvaro
