// Painting a Tab's elements, bottom of the stacking order first, into a
// device context.
#pragma once

#include "tabstrip/font_cache_win32.h"
#include "tabstrip/picture_cache_win32.h"
#include "tabstrip/tab.h"

#include <windows.h>

namespace zelvaro {

class TabPainter {
public:
    TabPainter();
    // Paints the whole strip over client (pixels) at the given resolution.
    void Paint(HDC dc, const RECT& client, const Tab& tab, int dpi);
    FontCache& Fonts() { return fonts_; }

private:
    void PaintImage(HDC dc, const RECT& r, const Element& e, int dpi);
    void PaintLabel(HDC dc, const RECT& r, const Element& e, int dpi);
    void PaintTriangle(HDC dc, const RECT& r, COLORREF colour);
    void PaintRectangle(HDC dc, const RECT& r, const Element& e);

    FontCache fonts_;
    PictureCache pictures_;
    bool hasMarlett_;
};

// Twips to pixels: each edge is rounded on its own, halves to even, so that
// pieces sharing an edge in twips share it in pixels.
RECT TwipsToPixels(const Element& e, int dpi);

} // namespace zelvaro
