// The captions' measurer against the real API: each caption is measured in
// the font the strip paints it with, weight included.
#include "tabstrip/gdi_text_measurer_win32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zelvaro::test {
namespace {

int ScreenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The extent in pixels of a one-line text in a font made here from scratch,
// so that the measurer is checked against GDI, not against itself.
SIZE DrawnExtent(const std::string& text, const char* face, int weight, bool symbol, int dpi) {
    const int height = -static_cast<int>(std::lround(8.25 * dpi / 72.0));
    const HFONT font =
        CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE,
                    symbol ? SYMBOL_CHARSET : DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0, face);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return {r.right - r.left, r.bottom - r.top};
}

struct MeasureCase {
    const char* name;
    std::string text;
    bool bold;
    bool symbol;
    int weight; // the weight the strip paints this caption in
};

class GdiTextMeasurerCases : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(GdiTextMeasurerCases, MeasuresAsTheCaptionIsDrawnAtTheWindowsDpi) {
    const MeasureCase& c = GetParam();
    FontSpec font;
    font.face = c.symbol ? "Marlett" : "Tahoma";
    font.bold = c.bold;
    font.symbol = c.symbol;
    // The screen's own resolution first, then those of monitors at 125 to 200 %.
    for (const int dpi : {0, 96, 120, 144, 192}) {
        FontCache fonts;
        GdiTextMeasurer screen(fonts);
        GdiTextMeasurer window(fonts, dpi);
        GdiTextMeasurer& measurer = dpi == 0 ? screen : window;
        const int at = dpi == 0 ? ScreenDpi() : dpi;
        const TextSize measured = measurer.Measure(c.text, font);
        const SIZE drawn = DrawnExtent(c.text, font.face.c_str(), c.weight, c.symbol, at);
        const double tpp = 1440.0 / at;
        EXPECT_DOUBLE_EQ(measured.width, drawn.cx * tpp) << at;
        EXPECT_DOUBLE_EQ(measured.height, drawn.cy * tpp) << at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Captions, GdiTextMeasurerCases,
    ::testing::Values(MeasureCase{"Regular", "Dwell click", false, false, FW_NORMAL},
                      MeasureCase{"Bold", "Dwell click", true, false, FW_BOLD},
                      MeasureCase{"BoldAmpersandAsItself", "A&&B &C", true, false, FW_BOLD},
                      MeasureCase{"Glyph", "u", false, true, 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GdiTextMeasurer, BoldCaptionIsWiderThanRegular) {
    FontCache fonts;
    GdiTextMeasurer measurer(fonts);
    FontSpec regular;
    FontSpec bold;
    bold.bold = true;
    for (const char* text : {"Accelerator", "Dwell click", "AutoClick", "About"})
        EXPECT_GT(measurer.Measure(text, bold).width, measurer.Measure(text, regular).width)
            << text;
}

TEST(GdiTextMeasurer, RepeatedMeasuresMakeNoNewGdiObjects) {
    FontCache fonts;
    GdiTextMeasurer measurer(fonts);
    FontSpec regular;
    FontSpec bold;
    bold.bold = true;
    measurer.Measure("Accelerator", regular);
    measurer.Measure("Accelerator", bold);
    const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 200; ++i) {
        measurer.Measure("Accelerator", i % 2 ? bold : regular);
        ASSERT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before) << i;
    }
}

// The window hands its own cache to the measurer: a caption in a font the
// window already made costs no new font, and one measured first is the very
// font the window then gets.
TEST(GdiTextMeasurer, MeasuresInTheFontsOfTheCacheItIsGiven) {
    FontCache fonts;
    FontSpec controls;
    controls.points = 9;
    const HFONT made = fonts.Get(controls, 120);
    GdiTextMeasurer measurer(fonts, 120);
    measurer.Measure("Accelerator", controls);
    EXPECT_EQ(fonts.Size(), 1u);
    FontSpec glyph;
    glyph.face = "Marlett";
    glyph.symbol = true;
    const TextSize measured = measurer.Measure("u", glyph);
    EXPECT_EQ(fonts.Size(), 2u);
    EXPECT_EQ(fonts.Get(controls, 120), made);
    // The glyph's font the measurer made is the one the cache hands out.
    EXPECT_EQ(DrawnExtent("u", "Marlett", 500, true, 120).cx * 12.0, measured.width);
    EXPECT_EQ(fonts.Size(), 2u);
}

} // namespace
} // namespace zelvaro::test
