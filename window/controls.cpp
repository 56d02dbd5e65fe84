/*
 * Setters store the new value, refresh the native view and then run the handler, so a handler
 * reads the new state and may call setters again. Check boxes and scroll bars return early on an
 * unchanged value, which ends such nesting. A text box raises Change even for the same text, so
 * its handler must set text only under a condition.
 */
#include "window/controls.h"

#include <algorithm>

namespace zelvaro {

namespace {

void Raise(const std::function<void()>& handler) {
    // Calling an empty std::function throws, so an unset handler is skipped.
    if (handler) handler();
}

} // namespace

bool CheckBox::SetValue(int16_t value) {
    if (value < 0 || value > 2) return false;
    if (value == value_) return true;
    value_ = value;
    Refresh();
    Raise(Click);
    return true;
}

void CheckBox::UserClick() {
    SetValue(value_ == 1 ? 0 : 1);
}

ScrollBar::ScrollBar(int16_t min, int16_t max, int16_t smallChange, int16_t largeChange)
    : min_(min), max_(max), small_(smallChange), large_(largeChange), value_(min) {}

bool ScrollBar::Store(int32_t value) {
    if (value == value_) return false;
    value_ = static_cast<int16_t>(value);
    Refresh();
    return true;
}

bool ScrollBar::SetValue(int16_t value) {
    if (value < min_ || value > max_) return false;
    if (Store(value)) Raise(Change);
    return true;
}

void ScrollBar::UserChange(int32_t value) {
    // Clamped while still 32 bits wide: with a maximum of 100, 70000 becomes 100, where narrowing
    // first would give 4464.
    if (Store(std::clamp<int32_t>(value, min_, max_))) Raise(Change);
}

void ScrollBar::UserScroll(int32_t value) {
    if (Store(std::clamp<int32_t>(value, min_, max_))) Raise(Scroll);
}

void TextBox::SetText(const std::string& text) {
    text_ = text;
    selStart_ = 0;
    Refresh();
    Raise(Change);
}

void TextBox::UserEdit(const std::string& text, std::size_t selStart) {
    text_ = text;
    selStart_ = std::min(selStart, text_.size());
    Raise(Change);
}

void Label::SetCaption(const std::string& caption) {
    caption_ = caption;
    Refresh();
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Refresh();
}

void Timer::SetInterval(int32_t interval) {
    if (interval == interval_) return;
    interval_ = interval;
    Refresh();
}

} // namespace zelvaro
