// The main window's labels. They have no windows of their own: each is
// painted on its container (the window or a page) and hit-tested there, so
// that the white page and the banner show through the transparent ones.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "app/controls.h"
#include "app/main_window_layout.h"

namespace zelvaro {

class PaintedLabels {
public:
    // font gives the window's font for each font of the layout.
    explicit PaintedLabels(std::function<HFONT(TextFont)> font);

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
    COLORREF Colour(uint32_t designed, int8_t page) const;

    // A click is a press and a release on the same label; the release runs
    // that label's Click.
    void Press(int8_t page, ::POINT at);
    void Release(int8_t page, ::POINT at);
    // The second press of a double click runs the label's DblClick; the
    // release that follows is no click of its own.
    void DoublePress(int8_t page, ::POINT at);

private:
    struct View {
        const ControlLayout* layout;
        Label* model;
        HWND container;
        RECT rect; // pixels in the container
    };

    std::optional<std::size_t> At(int8_t page, ::POINT at) const;

    std::function<HFONT(TextFont)> font_;
    std::vector<View> views_;
    std::optional<std::size_t> pressed_;
    bool systemColours_ = false;
};

} // namespace zelvaro
