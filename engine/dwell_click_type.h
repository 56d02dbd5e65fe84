// The type of the next dwell click, as the click bar chooses it: a left,
// double or right click, a drag made of a press at one rest and a release
// at the next, or a pause in which only the bar itself is clicked.
#pragma once

#include <cstdint>
#include <optional>

namespace zelvaro {

// The click bar's buttons, in the bar's order.
enum class DwellClick : uint8_t { Left, Double, Right, Drag, Pause };

// What one dwell click sends.
enum class DwellInput : uint8_t {
    // No click: the dwell is paused.
    None,
    // One primary click.
    Single,
    // Two primary clicks.
    Double,
    // One secondary click.
    Secondary,
    // The primary button pressed and held: a drag begins.
    Press,
    // The held primary button released: the drag ends.
    Release,
};

class DwellClickType {
public:
    // A button of the bar, by hand or by a dwell click on it. A choice holds
    // for the next dwell click only; "Pause" chosen again resumes.
    void Choose(DwellClick type);

    // The button the bar shows pressed: the choice, else the default (left,
    // or double while the "Double click" box is selected).
    DwellClick Shown(bool doubleBox) const;
    bool Paused() const { return chosen_ == DwellClick::Pause; }
    // True between a drag's press and its release.
    bool Held() const { return held_; }

    // The dwell click that is due now, at a point on the bar or elsewhere;
    // the state moves on as the click is made. A held drag is released first,
    // wherever the rest is; on the bar the click is always one primary click
    // and leaves the choice for the click after it.
    DwellInput Take(bool doubleBox, bool onBar);

    // The held button was let go some other way; the drag is over.
    void DragEnded();

private:
    // Nothing while the default type holds.
    std::optional<DwellClick> chosen_;
    bool held_ = false;
};

} // namespace zelvaro
