// The click bar's model: its five buttons, which one shows pressed, whether
// they can be used, where the bar stands and whether a point lies on it.
// The views draw what it says and hand it the user's presses and moves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/relative_pointer.h"
#include "window/controls.h"

namespace zelvaro {

struct ClickBarButton {
    DwellClick type;
    std::string_view caption; // also the name screen readers give it
};

inline constexpr std::array<ClickBarButton, 5> kClickBarButtons{{
    {DwellClick::Left, "Left"},
    {DwellClick::Double, "Double"},
    {DwellClick::Right, "Right"},
    {DwellClick::Drag, "Drag"},
    {DwellClick::Pause, "Pause"},
}};

inline constexpr std::string_view kClickBarCaption = "Zelvaro clicks";

// The countdown ring's size across, in twips: 24 pixels at 96 DPI.
inline constexpr int32_t kRingTwips = 24 * 15;
// Where the ring's filled arc ends, clockwise from twelve o'clock, in degrees.
inline double RingSweep(float share) {
    return 360.0 * static_cast<double>(share < 0.0f ? 0.0f : share > 1.0f ? 1.0f : share);
}

inline bool Contains(const ScreenRect& r, Point p) {
    return p.x >= r.x && p.x - r.x < r.width && p.y >= r.y && p.y - r.y < r.height;
}

class ClickBar {
public:
    // All must outlive the bar: the engine whose next click the bar
    // chooses, the dwell's box and the "Double click" box.
    ClickBar(MouseEngine& engine, const CheckBox& dwellBox, const CheckBox& doubleBox)
        : engine_(engine), dwellBox_(dwellBox), doubleBox_(doubleBox) {}

    // Repaints the bar (a button's pressed state or the bar's use changed).
    std::function<void()> refresh;

    // The buttons work while the dwell's box is selected.
    bool Enabled() const { return dwellBox_.Value() == 1; }
    // The button of the next click's type, or of the drag that holds the button.
    bool Pressed(std::size_t button) const;
    // A button pressed, by hand or by a dwell click on it; nothing while
    // the bar is disabled or for no such button.
    void Press(std::size_t button);

    // Where the bar's top left corner goes: the stored place when it lies
    // on a present screen, else the top right corner of the primary
    // screen's work area.
    static Point Place(std::optional<int32_t> x, std::optional<int32_t> y,
                       const std::vector<ScreenRect>& screens, ScreenRect primaryWork,
                       int32_t width);

    // Where the bar stands on the screen now; none while it is hidden.
    void SetScreenRect(std::optional<ScreenRect> rect) { rect_ = rect; }
    bool Contains(Point p) const { return rect_ && zelvaro::Contains(*rect_, p); }

    void Refresh() const {
        if (refresh) refresh();
    }

private:
    MouseEngine& engine_;
    const CheckBox& dwellBox_;
    const CheckBox& doubleBox_;
    std::optional<ScreenRect> rect_;
};

} // namespace zelvaro
