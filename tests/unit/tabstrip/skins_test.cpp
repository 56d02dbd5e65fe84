// The skin pictures hold the colours they were drawn with at the places
// they were drawn.
#include "tabstrip/skins.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

struct PixelCase {
    const char* what;
    PixmapPtr (*picture)();
    int32_t x, y;
    uint32_t colour;
};

const PixelCase kPixels[] = {
    {"normal left, top row", skins::NormalLeftEdge, 1, 0, 0x8C8E94},
    {"normal left, border", skins::NormalLeftEdge, 0, 21, 0x8C8E94},
    {"normal left, row 1", skins::NormalLeftEdge, 1, 1, 0xEEEEEF},
    {"normal left, row 2", skins::NormalLeftEdge, 1, 2, 0xFFFFFF},
    {"normal left, row 11", skins::NormalLeftEdge, 1, 11, 0xFBF9FB},
    {"normal left, row 12", skins::NormalLeftEdge, 1, 12, 0xF5F6F5},
    {"normal left, row 21", skins::NormalLeftEdge, 1, 21, 0xF7F1F7},
    {"normal right, border", skins::NormalRightEdge, 1, 10, 0x8C8E94},
    {"normal right, row 1", skins::NormalRightEdge, 0, 1, 0xEEEEEF},
    {"normal middle, top", skins::NormalMiddle, 0, 0, 0x8C8E94},
    {"normal middle, body", skins::NormalMiddle, 0, 19, 0xFFFFFF},
    {"hover left, border", skins::HoverLeftEdge, 0, 19, 0x8C8C94},
    {"hover left, row 1", skins::HoverLeftEdge, 1, 1, 0xF7F7F7},
    {"hover left, row 10", skins::HoverLeftEdge, 1, 10, 0xFFFFFF},
    {"hover left, row 11", skins::HoverLeftEdge, 1, 11, 0xF7F7F7},
    {"hover right, row 5", skins::HoverRightEdge, 0, 5, 0xFFFFFF},
    {"hover middle, top", skins::HoverMiddle, 0, 0, 0x8C8E94},
    {"hover middle, row 1", skins::HoverMiddle, 0, 1, 0xFFFFFF},
    {"hover middle, row 7", skins::HoverMiddle, 0, 7, 0xEFEFEF},
    {"hover middle, row 8", skins::HoverMiddle, 0, 8, 0xEFEFEF},
    {"hover middle, row 12", skins::HoverMiddle, 0, 12, 0xDEDDDE},
    {"hover middle, row 19", skins::HoverMiddle, 0, 19, 0xCECFCE},
    {"normal close, corner", skins::NormalCloseButton, 13, 13, 0xEBEDEE},
    {"normal close, beside corner", skins::NormalCloseButton, 1, 0, 0xD8E0E4},
    {"normal close, ring", skins::NormalCloseButton, 0, 6, 0xC6D4DA},
    {"normal close, inner corner", skins::NormalCloseButton, 12, 1, 0xCAD9E0},
    {"normal close, fill", skins::NormalCloseButton, 6, 1, 0xCEDEE6},
    {"normal close, cross", skins::NormalCloseButton, 3, 10, 0xFFFFFF},
    {"hover close, corner", skins::HoverCloseButton, 0, 0, kTransparentPixel},
    {"hover close, corner 2", skins::HoverCloseButton, 13, 0, kTransparentPixel},
    {"hover close, beside corner row", skins::HoverCloseButton, 12, 13, 0xCC977A},
    {"hover close, beside corner column", skins::HoverCloseButton, 0, 1, 0xCB9577},
    {"hover close, ring", skins::HoverCloseButton, 13, 6, 0xC16337},
    {"hover close, inner corner", skins::HoverCloseButton, 1, 1, 0xD56F3D},
    {"hover close, inner corner 2", skins::HoverCloseButton, 12, 1, 0xD6703E},
    {"hover close, fill", skins::HoverCloseButton, 7, 12, 0xE97B45},
    {"hover close, cross", skins::HoverCloseButton, 10, 10, 0xFFFFFF},
};

TEST(Skins, PixelsHoldTheirColours) {
    for (const PixelCase& c : kPixels) {
        const Pixmap& p = *c.picture();
        EXPECT_EQ(p.At(c.x, c.y), c.colour) << c.what;
    }
}

TEST(Skins, SizesAndMirrors) {
    const struct {
        PixmapPtr (*picture)();
        int32_t width, height;
    } sizes[] = {{skins::NormalLeftEdge, 2, 22},     {skins::NormalRightEdge, 2, 22},
                 {skins::NormalMiddle, 1, 20},       {skins::HoverLeftEdge, 2, 20},
                 {skins::HoverRightEdge, 2, 20},     {skins::HoverMiddle, 1, 20},
                 {skins::NormalCloseButton, 14, 14}, {skins::HoverCloseButton, 14, 14}};
    for (const auto& s : sizes) {
        EXPECT_EQ(s.picture()->width, s.width);
        EXPECT_EQ(s.picture()->height, s.height);
        EXPECT_EQ(s.picture()->pixels.size(), size_t(s.width * s.height));
    }
    for (int32_t y = 0; y < 22; ++y)
        EXPECT_EQ(skins::NormalLeftEdge()->At(0, y), skins::NormalRightEdge()->At(1, y));
}

TEST(Skins, OnlyTheHoverButtonHasTransparentPixelsAndBothCrossesMatch) {
    int transparent = 0;
    for (uint32_t p : skins::HoverCloseButton()->pixels)
        transparent += p == kTransparentPixel;
    EXPECT_EQ(transparent, 4);
    for (uint32_t p : skins::NormalCloseButton()->pixels)
        EXPECT_NE(p, kTransparentPixel);
    for (int32_t y = 0; y < 14; ++y)
        for (int32_t x = 0; x < 14; ++x)
            EXPECT_EQ(skins::NormalCloseButton()->At(x, y) == 0xFFFFFF,
                      skins::HoverCloseButton()->At(x, y) == 0xFFFFFF)
                << x << "," << y;
}

} // namespace
} // namespace zelvaro
