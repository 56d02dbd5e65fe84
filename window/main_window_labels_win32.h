// The main window's labels on Windows. They have no windows of their own:
// each is painted on its container (the window or a page), so that the white
// page and the banner show through the transparent ones; which one the mouse
// is over is decided by LabelHits.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "tabstrip/text_measurer.h"
#include "window/controls.h"
#include "window/label_hits.h"
#include "window/main_window_layout.h"

namespace zelvaro {

// A colour role as the desktop shows it now.
COLORREF ColourOf(ColourRole role);

class PaintedLabels {
public:
    // font gives the window's font for each font of the layout; the
    // measurer sizes the version label at the window's resolution, dpi.
    PaintedLabels(std::function<HFONT(TextFont)> font, TextMeasurer& measurer, const int& dpi);

    // Adds the label c at rect (pixels in its container). model is null for
    // the labels whose designed caption never changes; the others show the
    // designed caption until the program sets one, and repaint when it does.
    void Add(const ControlLayout& c, Label* model, RECT rect, HWND container);

    // Answers WM_PAINT of a container: its labels, bottom of the stacking
    // order first.
    void Paint(HWND container, int8_t page) const;
    // The version label takes the size of its caption.
    void SizeVersionLabel();
    // Places every label anew (the window changed its resolution); pixels
    // turns a layout into its rectangle in the container.
    void Place(const std::function<RECT(const ControlLayout&)>& pixels);

    // Whether the pages are painted in the system's window colours (see
    // page_colours.h); the caller repaints.
    void UseSystemColours(bool on) { systemColours_ = on; }
    // The colour painted where the design says `designed`, in a container
    // (a page, or kOnWindow for the window itself, which keeps its design).
    COLORREF Colour(ColourRole designed, int8_t page) const;

    // The mouse on a container, in its client pixels.
    void Press(int8_t page, ::POINT at) { hits_.Press(page, at.x, at.y); }
    void Release(int8_t page, ::POINT at) { hits_.Release(page, at.x, at.y); }
    void DoublePress(int8_t page, ::POINT at) { hits_.DoublePress(page, at.x, at.y); }

private:
    void Invalidate(std::size_t slot) const;

    std::function<HFONT(TextFont)> font_;
    TextMeasurer& measurer_;
    const int& dpi_;
    LabelHits hits_;
    std::vector<HWND> containers_; // by slot
    bool systemColours_ = false;
};

} // namespace zelvaro
