// The rules every view of the main window follows: a row's pixels at a
// resolution, the colour of each role, the version label's size, and what
// each change of the system does to the window.
#include "window/window_view_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/colour.h"
#include "unit/window/main_window_world.h"

namespace zelvaro::test {
namespace {

struct PixelCase {
    int32_t left, top, width, height;
    int dpi;
    PixelRect expected;
};

// Edges and sizes are rounded each on its own, halves to even: a row whose
// far edge would round the other way keeps the size its width rounds to.
TEST(ControlPixelsTest, RoundsEdgesAndSizesEachOnItsOwn) {
    const PixelCase cases[] = {
        {0, 0, 1440, 1440, 96, {0, 0, 96, 96}},
        // txtAC at 144 DPI: 31.5 rows tall round to 32, so its bottom is 89.
        {1440, 570, 1335, 315, 144, {144, 57, 278, 89}},
        {1440, 570, 1335, 315, 96, {96, 38, 185, 59}},
        // 7.5 and 22.5 pixels: halves go to the even neighbour.
        {75, 225, 75, 225, 144, {8, 22, 16, 44}},
        {105, 105, 105, 105, 120, {9, 9, 18, 18}},
        {240, 360, 1005, 270, 192, {32, 48, 166, 84}},
    };
    for (const PixelCase& c : cases) {
        ControlLayout row{
            {ControlName::Label2, 0}, ControlKind::Label, 0, c.left, c.top, c.width, c.height, 0};
        EXPECT_EQ(ControlPixels(row, c.dpi), c.expected)
            << c.left << "," << c.top << " " << c.width << "x" << c.height << " at " << c.dpi;
    }
}

TEST(RoleColourTest, EachRoleHasItsSystemNumberOrFixedColour) {
    const struct {
        ColourRole role;
        uint32_t colour;
    } cases[] = {
        {ColourRole::ButtonFace, kSystemColour + 15},
        {ColourRole::ButtonText, kSystemColour + 18},
        {ColourRole::White, 0x00FFFFFF},
        {ColourRole::LinkBlue, 0x00FF0000},
        {ColourRole::Window, kSystemColour + 5},
        {ColourRole::WindowText, kSystemColour + 8},
        {ColourRole::HotLight, kSystemColour + 26},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoleColour(c.role), c.colour) << static_cast<int>(c.role);
}

// A measurer that notes what it was asked.
class NotingMeasurer : public TextMeasurer {
public:
    TextSize Measure(std::string_view text, const FontSpec& font) override {
        texts.emplace_back(text);
        fonts.push_back(font);
        return size;
    }
    TextSize size;
    std::vector<std::string> texts;
    std::vector<FontSpec> fonts;
};

TEST(VersionLabelPixelsTest, TakesTheMeasuredSizeOfItsCaptionInItsFont) {
    const ControlLayout row{
        {ControlName::lblVER, 0},
        ControlKind::Label,
        kOnWindow,
        240,
        360,
        1005,
        270,
        1,
        "VERSION",
        TextLooks{ColourRole::White, std::nullopt, TextAlign::Left, TextFont::Verdana1125}};
    NotingMeasurer measurer;
    const struct {
        TextSize measured;
        int dpi;
        PixelRect expected;
    } cases[] = {
        {{1800, 240}, 96, {16, 24, 136, 40}},
        {{1800, 240}, 144, {24, 36, 204, 60}},
        // Wider than the row: the label grows to its caption.
        {{2250, 195}, 120, {20, 30, 208, 46}},
        {{0, 195}, 96, {16, 24, 16, 37}},
    };
    for (const auto& c : cases) {
        measurer.size = c.measured;
        EXPECT_EQ(VersionLabelPixels(row, c.dpi, measurer, "Zelvaro 1.2.3"), c.expected) << c.dpi;
    }
    EXPECT_EQ(measurer.texts.back(), "Zelvaro 1.2.3");
    EXPECT_EQ(measurer.fonts.back(), DesignedFont(TextFont::Verdana1125));
}

class SystemChangedTest : public MainWindowTest,
                          public ::testing::WithParamInterface<SystemEventRule> {};

// Each change does what its rule says, and nothing else: the locale reads
// the delay in the new notation, a resume makes the next tick only read the
// cursor, and the caller learns whether to recheck the colours.
TEST_P(SystemChangedTest, DoesWhatItsRuleSays) {
    const SystemEventRule& rule = GetParam();
    Start();
    window.txtAC.SetText("1.500");
    platform.format = NumberFormat{',', '.'};
    EXPECT_EQ(window.SystemChanged(rule.event), rule.rechecksPageColours);
    // Read in the new notation, the delay is 1500 ms; in the old one, 2.
    EXPECT_EQ(window.ACC2(), rule.rereadsNumberFormat ? 1500 : 2);
    window.Engine().Timer(1);
    EXPECT_EQ(window.Engine().State().StillTime == 0, rule.resumesEngine);
}

INSTANTIATE_TEST_SUITE_P(Events, SystemChangedTest, ::testing::ValuesIn(kSystemEventRules));

} // namespace
} // namespace zelvaro::test
