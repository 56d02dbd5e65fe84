// GDI painting of the strip's images, labels and frame.
#include "tabstrip/tab_painter_win32.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "support/colour_win32.h"
#include "support/twips.h"
#include "support/unique_handle_win32.h"
#include "tabstrip/tab_view_rules.h"

namespace zelvaro {

RECT TwipsToPixels(const Element& e, int dpi) {
    const PixelRect r = ElementPixels(e, dpi);
    return {r.left, r.top, r.right, r.bottom};
}

TabPainter::TabPainter() : hasMarlett_(FontCache::HasFace("Marlett", true)) {}

void TabPainter::Paint(HDC dc, const RECT& client, const Tab& tab, int dpi) {
    UniqueBrush back(CreateSolidBrush(ResolveColour(tab.BackColor())));
    if (back) FillRect(dc, &client, back.get());
    for (ElementId id : tab.StackingOrder()) {
        const Element* e = tab.Find(id);
        if (!e || !e->visible) continue;
        const RECT r = TwipsToPixels(*e, dpi);
        if (r.right <= r.left || r.bottom <= r.top) continue;
        switch (e->kind) {
        case ElementKind::Image:
            PaintImage(dc, r, *e, dpi);
            break;
        case ElementKind::Label:
            PaintLabel(dc, r, *e, dpi);
            break;
        case ElementKind::Rectangle:
            PaintRectangle(dc, r, *e);
            break;
        }
    }
}

// The skins' transparent pictures go through gdi32's own GdiTransparentBlt:
// msimg32's TransparentBlt only forwards to it, and importing msimg32 would
// load one more library at every start.
void TabPainter::PaintImage(HDC dc, const RECT& r, const Element& e, int dpi) {
    const PictureCache::Entry* picture = pictures_.Get(e.picture);
    if (!picture) return;
    UniqueDc source(CreateCompatibleDC(dc));
    if (!source) return;
    Selected bitmap(source.get(), picture->bitmap.get());
    const int pw = e.picture->width;
    const int ph = e.picture->height;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (e.stretch) {
        if (picture->transparent) {
            GdiTransparentBlt(dc, r.left, r.top, w, h, source.get(), 0, 0, pw, ph, kTransparentKey);
        } else {
            // Whole pixels repeated, not blended, as the skins are drawn.
            SetStretchBltMode(dc, COLORONCOLOR);
            StretchBlt(dc, r.left, r.top, w, h, source.get(), 0, 0, pw, ph, SRCCOPY);
        }
        return;
    }
    // Unscaled: natural size from the top-left corner, cut at the element's
    // edges. The skins are drawn for 96 DPI; at other scales each of their
    // pixels becomes whole screen pixels, never blended, so lines stay crisp.
    const int nw = TwipsToPixels(pw * TwipsPerPixel(kDefaultDpi), dpi);
    const int nh = TwipsToPixels(ph * TwipsPerPixel(kDefaultDpi), dpi);
    const int cw = w < nw ? w : nw;
    const int ch = h < nh ? h : nh;
    if (nw == pw && nh == ph) {
        if (picture->transparent)
            GdiTransparentBlt(dc, r.left, r.top, cw, ch, source.get(), 0, 0, cw, ch,
                              kTransparentKey);
        else
            BitBlt(dc, r.left, r.top, cw, ch, source.get(), 0, 0, SRCCOPY);
        return;
    }
    const int sw = std::max(1, static_cast<int>(std::lround(cw * static_cast<double>(pw) / nw)));
    const int sh = std::max(1, static_cast<int>(std::lround(ch * static_cast<double>(ph) / nh)));
    if (picture->transparent) {
        GdiTransparentBlt(dc, r.left, r.top, cw, ch, source.get(), 0, 0, sw, sh, kTransparentKey);
    } else {
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, r.left, r.top, cw, ch, source.get(), 0, 0, sw, sh, SRCCOPY);
    }
}

void TabPainter::PaintLabel(HDC dc, const RECT& r, const Element& e, int dpi) {
    if (e.font.symbol && !hasMarlett_) {
        PaintTriangle(dc, r, ResolveColour(e.foreColor));
        return;
    }
    Selected font(dc, fonts_.Get(e.font, dpi));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ResolveColour(e.foreColor));
    RECT box = r;
    const UINT centre = e.centred ? DT_CENTER : DT_LEFT;
    DrawTextA(dc, e.caption.c_str(), static_cast<int>(e.caption.size()), &box,
              DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP | centre);
}

void TabPainter::PaintTriangle(HDC dc, const RECT& r, COLORREF colour) {
    // Marlett's "u", drawn where the font is missing.
    const std::array<PixelPoint, 3> glyph = ListGlyph({r.left, r.top, r.right, r.bottom});
    UniqueBrush brush(CreateSolidBrush(colour));
    UniquePen pen(CreatePen(PS_SOLID, 1, colour));
    Selected b(dc, brush.get());
    Selected p(dc, pen.get());
    const POINT points[3] = {
        {glyph[0].x, glyph[0].y}, {glyph[1].x, glyph[1].y}, {glyph[2].x, glyph[2].y}};
    Polygon(dc, points, 3);
}

void TabPainter::PaintRectangle(HDC dc, const RECT& r, const Element& e) {
    UniqueBrush fill(CreateSolidBrush(ResolveColour(e.fillColor)));
    UniqueBrush border(CreateSolidBrush(ResolveColour(e.borderColor)));
    if (fill) FillRect(dc, &r, fill.get());
    if (border) FrameRect(dc, &r, border.get());
}

} // namespace zelvaro
