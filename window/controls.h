// The main window's controls as plain objects: each holds its value and its
// handler, and a setter that changes the value runs the handler at once,
// nested, before it returns. A native control is only a view: the program
// pushes the model into it through `refresh` (which must raise no event), and
// the user's actions come back through the User* calls, which raise one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace zelvaro {

// What every control shares: the hook that redraws its native view.
class Control {
public:
    // Called after the program changed the model; the native side updates
    // its window without reporting that update back as a user action.
    std::function<void()> refresh;

protected:
    void Refresh() const {
        if (refresh) refresh();
    }
};

// A check box: 0 cleared, 1 selected, 2 greyed.
class CheckBox : public Control {
public:
    std::function<void()> Click;

    int16_t Value() const { return value_; }
    // Returns false, changing nothing, for a value other than 0, 1 or 2.
    // A different value raises Click before returning.
    bool SetValue(int16_t value);
    // The user clicked the box: a selected box clears, any other selects.
    void UserClick();

private:
    int16_t value_ = 0;
};

// A horizontal scroll bar.
class ScrollBar : public Control {
public:
    std::function<void()> Change;
    // Raised at every step while the user drags the thumb.
    std::function<void()> Scroll;

    ScrollBar(int16_t min, int16_t max, int16_t smallChange, int16_t largeChange);

    int16_t Min() const { return min_; }
    int16_t Max() const { return max_; }
    int16_t SmallChange() const { return small_; }
    int16_t LargeChange() const { return large_; }
    int16_t Value() const { return value_; }
    // Returns false, changing nothing, for a value outside Min..Max.
    // A different value raises Change before returning.
    bool SetValue(int16_t value);
    // The user clicked an arrow or the track (Change) or dragged the thumb
    // (Scroll); the value is clamped to the range, an unchanged one raises
    // nothing.
    void UserChange(int32_t value);
    void UserScroll(int32_t value);

private:
    bool Store(int32_t value);

    int16_t min_, max_, small_, large_;
    int16_t value_;
};

// A one-line text box.
class TextBox : public Control {
public:
    std::function<void()> Change;
    // The focus left the box.
    std::function<void()> LostFocus;

    // The text it is created with raises no Change.
    explicit TextBox(std::string text = {}) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    // Where the caret stands, in characters from the start.
    std::size_t SelStart() const { return selStart_; }
    // Always raises Change, also for the same text, with the caret at the start.
    void SetText(const std::string& text);
    // The user edited the text; the native view already shows it and its caret.
    void UserEdit(const std::string& text, std::size_t selStart);
    // The user moved the focus away from the box.
    void UserLeave() const {
        if (LostFocus) LostFocus();
    }

private:
    std::string text_;
    std::size_t selStart_ = 0;
};

// A label; captions change only from code.
class Label : public Control {
public:
    std::function<void()> Click;
    // The second press of a double click; the first one was a Click.
    std::function<void()> DblClick;

    explicit Label(std::string caption = {}) : caption_(std::move(caption)) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

private:
    std::string caption_;
};

// A periodic timer; the platform side starts and stops the real one.
class Timer : public Control {
public:
    explicit Timer(int32_t interval) : interval_(interval) {}

    int32_t Interval() const { return interval_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // A running timer's next tick comes this long after the change.
    void SetInterval(int32_t interval);

private:
    int32_t interval_;
    bool enabled_ = false;
};

// A page panel; showing a page is only a change of its stacking place.
class PagePanel {
public:
    // Puts the native panel above its siblings.
    std::function<void()> bringToFront;

    void ZOrder() const {
        if (bringToFront) bringToFront();
    }
};

} // namespace zelvaro
