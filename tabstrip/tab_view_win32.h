// The tab strip's window: a child window that paints a Tab's elements with
// GDI and passes the mouse on to it. The Tab must outlive the window.
#pragma once

#include "tabstrip/tab.h"

#include <windows.h>

namespace zelvaro {

// Registers the window class on first use and creates the view as a child
// of parent, placed at rect (pixels, in the parent's client coordinates).
// The model is resized to the window's size in twips at once, and again
// whenever the window's size changes. Returns null on failure.
HWND CreateTabView(HWND parent, int id, const RECT& rect, Tab& model);

// The view is shown at another resolution (its window moved to a monitor of
// another scale); it starts at its window's own.
void SetTabViewDpi(HWND view, int dpi);

// Twips per pixel of the view: 1440 / DPI.
double TwipsPerPixel(HWND view);

// The model's element rectangle in the view's client pixels (how twips are
// rounded for painting and hit-testing).
RECT ElementPixels(HWND view, const Element& element);

} // namespace zelvaro
