/*
 * Turns mouse presses into label clicks by remembering the slot under the last press and comparing
 * it with the slot under the release.
 */
#include "window/label_hits.h"

namespace zelvaro {

std::size_t LabelHits::Add(const ControlLayout& c, Label* model, PixelRect rect) {
    // Only the layout's address is kept, so it must outlive the entry.
    entries_.push_back({&c, model, rect});
    return entries_.size() - 1;
}

std::optional<std::size_t> LabelHits::At(int8_t page, int32_t x, int32_t y) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].layout->page == page && entries_[i].rect.Contains(x, y)) return i;
    return std::nullopt;
}

void LabelHits::Press(int8_t page, int32_t x, int32_t y) {
    pressed_ = At(page, x, y);
}

void LabelHits::Release(int8_t page, int32_t x, int32_t y) {
    const std::optional<std::size_t> released = At(page, x, y);
    // Two empty slots compare equal, so a release off every label must be ruled out first.
    const bool same = released && released == pressed_;
    // Forgotten before the handler runs, so each press yields at most one Click.
    pressed_.reset();
    if (!same) return;
    Label* model = entries_[*released].model;
    if (model != nullptr && model->Click) model->Click();
}

void LabelHits::DoublePress(int8_t page, int32_t x, int32_t y) {
    pressed_.reset();
    const std::optional<std::size_t> hit = At(page, x, y);
    if (!hit) return;
    Label* model = entries_[*hit].model;
    if (model != nullptr && model->DblClick) model->DblClick();
}

} // namespace zelvaro
