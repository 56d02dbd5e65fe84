/*
 * Draws the rest's progress as a ring in a layered window that follows the pointer. The logic's
 * restShown hook calls Show, which creates the window on the first share, hides it when there is
 * none, and otherwise has Draw build a fresh picture. Draw hands that picture to the system
 * together with the new position, so no paint message is involved.
 */
#include "window/countdown_ring_win32.h"

#include <algorithm>
#include <cmath>

#include "support/dib_win32.h"
#include "support/twips.h"
#include "support/window_class_win32.h"

namespace zelvaro {

namespace {

constexpr const char* kRingClass = "ZelvaroRing";
constexpr DWORD kRingExStyle =
    WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;

// Premultiplied colours of the ring: the part passed, and the part to come.
constexpr uint32_t kPassed = 0xFF005AC8;
// White at alpha 160: premultiplied, each colour channel is scaled to 160 (A0) as well.
constexpr uint32_t kToCome = 0xA0A0A0A0;

} // namespace

CountdownRingWin32::CountdownRingWin32(HINSTANCE instance, MainWindow& logic, int dpi)
    : instance_(instance), logic_(logic), side_(TwipsToPixels(kRingTwips, dpi)) {
    logic_.restShown = [this](std::optional<float> share) { Show(share); };
}

CountdownRingWin32::~CountdownRingWin32() {
    // The hook captures this object, so it must not stay behind in the logic, which lives longer.
    logic_.restShown = nullptr;
}

void CountdownRingWin32::Show(std::optional<float> share) {
    if (share == share_) return;
    share_ = share;
    if (!share) {
        if (window_) ShowWindow(window_.get(), SW_HIDE);
        return;
    }
    if (!window_) {
        if (!RegisterWindowClass({kRingClass, DefWindowProcA})) return;
        window_.reset(CreateWindowExA(kRingExStyle, kRingClass, "Zelvaro ring", WS_POPUP, 0, 0,
                                      side_, side_, nullptr, nullptr, instance_, nullptr));
        if (!window_) return;
    }
    ::POINT at{};
    // Drawn before it is first shown, so the window never appears without its picture.
    if (!GetCursorPos(&at) || !Draw(*share, at)) return;
    if (!IsWindowVisible(window_.get())) ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
}

bool CountdownRingWin32::Draw(float share, ::POINT centre) {
    uint32_t* pixels = nullptr;
    const UniqueBitmap picture(CreateTopDownDib(side_, side_, pixels));
    if (!picture || pixels == nullptr) return false;
    // The ring's band, filled clockwise from twelve o'clock to the share.
    const double outer = side_ / 2.0;
    // A side of 32 gives a band 4 pixels wide; small rings keep at least 2.
    const double inner = outer - std::max(2, side_ / 8);
    const double sweep = RingSweep(share);
    for (int y = 0; y < side_; ++y)
        for (int x = 0; x < side_; ++x) {
            const double dx = x + 0.5 - outer;
            const double dy = y + 0.5 - outer;
            const double r = std::hypot(dx, dy);
            uint32_t colour = 0;
            if (r <= outer && r >= inner) {
                // With dx first and dy negated, zero points up and angles grow clockwise: a pixel
                // to the right gives 90, one to the left -90, which becomes 270.
                double angle = std::atan2(dx, -dy) * 180.0 / 3.14159265358979;
                if (angle < 0) angle += 360.0;
                colour = angle <= sweep ? kPassed : kToCome;
            }
            pixels[y * side_ + x] = colour;
        }
    GdiFlush();
    const UniqueDc memory(CreateCompatibleDC(nullptr));
    const Selected selected(memory.get(), picture.get());
    ::POINT to{centre.x - side_ / 2, centre.y - side_ / 2};
    ::SIZE size{side_, side_};
    ::POINT from{0, 0};
    // A constant alpha of 255 leaves the per-pixel alpha alone to decide.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return UpdateLayeredWindow(window_.get(), nullptr, &to, &size, memory.get(), &from, 0, &blend,
                               ULW_ALPHA) != FALSE;
}

} // namespace zelvaro
