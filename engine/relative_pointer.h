// Where the pointer stands when the program sees only relative motion (a
// Wayland desktop read through the kernel's mice): a position kept from the
// mice's motion, and the engine's absolute moves turned into relative pushes.
#pragma once

#include "engine/engine.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace zelvaro {

// One screen's rectangle on the desktop, in pixels.
struct ScreenRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The pointer as the compositor moves it: inside the union of the screens,
// started at the centre of the primary one.
class RelativePointer {
public:
    // A desktop with no usable screen is taken as one of 1920 by 1080.
    RelativePointer(std::vector<ScreenRect> screens, size_t primary);

    // The screens changed: the position stays where it was if a screen
    // still holds it, else it goes to the nearest point of one.
    void SetScreens(std::vector<ScreenRect> screens);

    // The hand moved the pointer by this many pixels.
    void Move(int32_t dx, int32_t dy);

    Point Position() const { return position_; }

    // The engine asks for the pointer at (x, y): the motion that takes it
    // there (as far as the screens let it go), already added to the kept
    // position, for the caller to write.
    Point PushTo(int32_t x, int32_t y);

private:
    Point Clamp(int64_t x, int64_t y) const;

    std::vector<ScreenRect> screens_;
    Point position_;
};

// Device counts to pixels as libinput normalises them: a mouse whose sensor
// runs at 1000 dots per inch or more moves 1000/dpi pixels a count, the
// remainders carried to the next report; slower or unknown sensors move one
// pixel a count.
class CountScaler {
public:
    explicit CountScaler(int32_t mouseDpi = 0) : dpi_(mouseDpi >= 1000 ? mouseDpi : 0) {}
    Point Scale(int32_t dx, int32_t dy);

private:
    int32_t Axis(int64_t& carry, int32_t counts) const;

    int32_t dpi_;
    int64_t carryX_ = 0;
    int64_t carryY_ = 0;
};

// The default resolution in udev's MOUSE_DPI property ("800", "400@125
// *800@125 1600@125"): the entry marked with '*', else the last one; 0 when
// the text holds none.
int32_t MouseDpiFromProperty(std::string_view text);

} // namespace zelvaro
