// The skin pictures, generated from the colours they were drawn with: flat
// runs, straight gradients between the named colours, and the cross of the
// close buttons with its anti-aliased rim.
#include "tabstrip/skins.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace zelvaro::skins {

namespace {

constexpr uint32_t kBorder = 0x8C8E94;
constexpr uint32_t kHoverBorder = 0x8C8C94;
constexpr uint32_t kWhite = 0xFFFFFF;

Pixmap Blank(int32_t width, int32_t height) {
    Pixmap p;
    p.width = width;
    p.height = height;
    p.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return p;
}

void Set(Pixmap& p, int32_t x, int32_t y, uint32_t colour) {
    p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)] =
        colour;
}

uint32_t Mix(uint32_t from, uint32_t to, double t) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double a = (from >> shift) & 0xFF;
        const double b = (to >> shift) & 0xFF;
        out |= static_cast<uint32_t>(std::lround(a + (b - a) * t)) << shift;
    }
    return out;
}

// Fills rows first..last of column x with a straight gradient.
void Gradient(Pixmap& p, int32_t x, int32_t first, int32_t last, uint32_t from, uint32_t to) {
    for (int32_t y = first; y <= last; ++y) {
        const double t = last == first ? 0.0 : double(y - first) / double(last - first);
        Set(p, x, y, Mix(from, to, t));
    }
}

Pixmap Mirrored(const Pixmap& p) {
    Pixmap m = p;
    for (int32_t y = 0; y < p.height; ++y)
        for (int32_t x = 0; x < p.width; ++x)
            Set(m, p.width - 1 - x, y, p.At(x, y));
    return m;
}

Pixmap MakeNormalLeftEdge() {
    Pixmap p = Blank(2, 22);
    for (int32_t y = 0; y < 22; ++y)
        Set(p, 0, y, kBorder);
    Set(p, 1, 0, kBorder);
    Set(p, 1, 1, 0xEEEEEF);
    Gradient(p, 1, 2, 11, 0xFFFFFF, 0xFBF9FB);
    Gradient(p, 1, 12, 21, 0xF5F6F5, 0xF7F1F7);
    return p;
}

Pixmap MakeHoverLeftEdge() {
    Pixmap p = Blank(2, 20);
    for (int32_t y = 0; y < 20; ++y)
        Set(p, 0, y, kHoverBorder);
    Set(p, 1, 0, kHoverBorder);
    Set(p, 1, 1, 0xF7F7F7);
    Gradient(p, 1, 2, 10, kWhite, kWhite);
    Gradient(p, 1, 11, 19, 0xF7F7F7, 0xF7F7F7);
    return p;
}

Pixmap MakeNormalMiddle() {
    Pixmap p = Blank(1, 20);
    Set(p, 0, 0, kBorder);
    Gradient(p, 0, 1, 19, kWhite, kWhite);
    return p;
}

Pixmap MakeHoverMiddle() {
    Pixmap p = Blank(1, 20);
    Set(p, 0, 0, kBorder);
    Gradient(p, 0, 1, 7, 0xFFFFFF, 0xEFEFEF);
    Gradient(p, 0, 8, 12, 0xEFEFEF, 0xDEDDDE);
    Gradient(p, 0, 12, 19, 0xDEDDDE, 0xCECFCE);
    return p;
}

struct ButtonColours {
    uint32_t ring;
    uint32_t corner;        // the outermost corner pixels
    uint32_t besideCornerH; // beside a corner, in the top and bottom rows
    uint32_t besideCornerV; // beside a corner, in the left and right columns
    uint32_t innerCornerA;  // inner corners top-left and bottom-right
    uint32_t innerCornerB;  // inner corners top-right and bottom-left
    uint32_t fill;
    uint32_t rimUpper; // beside the cross, above its falling stroke
    uint32_t rimLower; // beside the cross, below it
    uint32_t rimEnd;   // beside the cross at its four ends
    uint32_t tip;      // just past each end of the cross
    uint32_t besideTip;
};

// A 14 x 14 square button with a diagonal cross from (3,3) to (10,10).
Pixmap MakeButton(const ButtonColours& c) {
    Pixmap p = Blank(14, 14);
    for (int32_t y = 0; y < 14; ++y) {
        for (int32_t x = 0; x < 14; ++x) {
            const bool edgeX = x == 0 || x == 13;
            const bool edgeY = y == 0 || y == 13;
            uint32_t colour = c.fill;
            if (edgeX || edgeY) colour = c.ring;
            if (edgeX && edgeY)
                colour = c.corner;
            else if (edgeY && (x == 1 || x == 12))
                colour = c.besideCornerH;
            else if (edgeX && (y == 1 || y == 12))
                colour = c.besideCornerV;
            if ((x == 1 && y == 1) || (x == 12 && y == 12)) colour = c.innerCornerA;
            if ((x == 12 && y == 1) || (x == 1 && y == 12)) colour = c.innerCornerB;

            const bool inCross = x >= 3 && x <= 10 && y >= 3 && y <= 10;
            const int32_t falling = std::abs(x - y);
            const int32_t rising = std::abs(x + y - 13);
            const int32_t near = falling < rising ? falling : rising;
            if (inCross) {
                const bool atEnd = x == 3 || x == 10 || y == 3 || y == 10;
                if (near == 0)
                    colour = kWhite;
                else if (near == 1 && atEnd)
                    colour = c.rimEnd;
                else if (near == 1)
                    colour = (falling == 1 ? x > y : x + y > 13) ? c.rimLower : c.rimUpper;
            } else if (x >= 2 && x <= 11 && y >= 2 && y <= 11) {
                if (near == 0)
                    colour = c.tip;
                else if (near == 1)
                    colour = c.besideTip;
            }
            Set(p, x, y, colour);
        }
    }
    return p;
}

Pixmap MakeNormalCloseButton() {
    return MakeButton({0xC6D4DA, 0xEBEDEE, 0xD8E0E4, 0xD8E0E4, 0xCAD9E0, 0xCAD9E0, 0xCEDEE6,
                       0xF2F7F8, 0xF5F9FA, 0xF5F9FA, 0xDBE7EC, 0xD2E1E8});
}

Pixmap MakeHoverCloseButton() {
    return MakeButton({0xC16337, kTransparentPixel, 0xCC977A, 0xCB9577, 0xD56F3D, 0xD6703E,
                       0xE97B45, 0xFAE4DB, 0xF9DDD3, 0xF8DBD0, 0xED9A76, 0xEA8354});
}

Pixmap MakeNormalRightEdge() {
    return Mirrored(MakeNormalLeftEdge());
}
Pixmap MakeHoverRightEdge() {
    return Mirrored(MakeHoverLeftEdge());
}

// Each picture is made once and shared by every element that shows it.
template <Pixmap (*Make)()> PixmapPtr Once() {
    static const PixmapPtr picture = SharePixmap(Make());
    return picture;
}

} // namespace

PixmapPtr NormalLeftEdge() {
    return Once<MakeNormalLeftEdge>();
}
PixmapPtr NormalRightEdge() {
    return Once<MakeNormalRightEdge>();
}
PixmapPtr NormalMiddle() {
    return Once<MakeNormalMiddle>();
}
PixmapPtr HoverLeftEdge() {
    return Once<MakeHoverLeftEdge>();
}
PixmapPtr HoverRightEdge() {
    return Once<MakeHoverRightEdge>();
}
PixmapPtr HoverMiddle() {
    return Once<MakeHoverMiddle>();
}
PixmapPtr NormalCloseButton() {
    return Once<MakeNormalCloseButton>();
}
PixmapPtr HoverCloseButton() {
    return Once<MakeHoverCloseButton>();
}

} // namespace zelvaro::skins
