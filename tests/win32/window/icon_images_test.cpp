// The program's icon as Windows reads it from the resources, at every size it
// holds: each image loads at its own size and draws the hand on a clear ground.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/resource_ids.h"
#include "win32/window/icon_width.h"

namespace zelvaro::test {
namespace {

struct Drawn {
    int width = 0;
    std::vector<uint32_t> pixels; // 0xRRGGBB, top row first
};

// The icon drawn at its own size onto white.
Drawn DrawOnWhite(HICON icon, int size) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, dib);
    RECT all{0, 0, size, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
    Drawn out;
    out.width = size;
    const auto* p = static_cast<const uint32_t*>(bits);
    out.pixels.assign(p, p + size * size);
    for (uint32_t& px : out.pixels)
        px &= 0xFFFFFF;
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
    return out;
}

int Red(uint32_t px) {
    return static_cast<int>(px >> 16 & 0xFF);
}
int Green(uint32_t px) {
    return static_cast<int>(px >> 8 & 0xFF);
}
int Blue(uint32_t px) {
    return static_cast<int>(px & 0xFF);
}

TEST(IconImages, EverySizeLoadsAsItselfAndDrawsTheHand) {
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
        SCOPED_TRACE(size);
        HICON icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr),
                                                   MAKEINTRESOURCEA(ZELVARO_ICON_ID), IMAGE_ICON,
                                                   size, size, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(IconWidth(icon), size);
        const Drawn d = DrawOnWhite(icon, size);
        DestroyIcon(icon);

        // The hand points up and to the left, so the bottom-left and top-right
        // corners are clear.
        EXPECT_EQ(d.pixels[static_cast<size_t>((size - 1) * size)], 0xFFFFFFu);
        EXPECT_EQ(d.pixels[static_cast<size_t>(size - 1)], 0xFFFFFFu);
        int clear = 0, outline = 0, pale = 0;
        for (const uint32_t px : d.pixels) {
            if (px == 0xFFFFFFu) {
                ++clear;
            } else if (Red(px) < 80 && Green(px) < 90 && Blue(px) < 100) {
                ++outline; // the thin dark outline
            } else if (Red(px) >= 150 && Blue(px) > Red(px)) {
                ++pale; // the pale hand's faint cyan tint
            }
        }
        const int all = size * size;
        EXPECT_GT(clear, all / 5);
        EXPECT_GT(outline, size);
        EXPECT_GT(pale, all / 10);
    }
}

} // namespace
} // namespace zelvaro::test
