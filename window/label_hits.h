// The painted labels' mouse rules, whatever paints them: which label a point
// is over, and when presses and releases make a Click or a DblClick.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "support/twips.h"
#include "window/controls.h"
#include "window/main_window_layout.h"

namespace zelvaro {

class LabelHits {
public:
    struct Entry {
        const ControlLayout* layout;
        Label* model; // null for a label whose designed caption never changes
        PixelRect rect;
    };

    // Adds a label, topmost of its container after those added before it in
    // the layout's stacking order (the first added is the topmost); returns
    // its slot.
    std::size_t Add(const ControlLayout& c, Label* model, PixelRect rect);
    std::vector<Entry>& Entries() { return entries_; }
    const std::vector<Entry>& Entries() const { return entries_; }

    // The topmost label of the page (kOnWindow: the window itself) under the point.
    std::optional<std::size_t> At(int8_t page, int32_t x, int32_t y) const;

    // A click is a press and a release on the same label; the release runs
    // that label's Click.
    void Press(int8_t page, int32_t x, int32_t y);
    void Release(int8_t page, int32_t x, int32_t y);
    // The second press of a double click runs the label's DblClick; the
    // release that follows is no click of its own.
    void DoublePress(int8_t page, int32_t x, int32_t y);

private:
    std::vector<Entry> entries_;
    std::optional<std::size_t> pressed_;
};

} // namespace zelvaro
