// When the pages give up their designed colours for the system's, and which
// colour takes the place of which.
#include "window/page_colours.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

// Checks the colour rules from the bottom up: the contrast between two colours, the decision to
// use system colours that rests on contrast or the high-contrast setting, and the replacement of
// each colour role once that decision is made.
TEST(PageColoursTest, ContrastRatiosOfKnownPairs) {
    const struct {
        uint32_t a, b;
        // Colours are 0x00BBGGRR, as in a COLORREF: 0x0000FF is red, with 4.00 against white, and
        // 0xFF0000 is blue, with 8.59.
        double ratio;
    } cases[] = {{0x000000, 0xFFFFFF, 21.0}, {0xFFFFFF, 0x000000, 21.0}, {0xFFFFFF, 0xFFFFFF, 1.0},
                 {0x767676, 0xFFFFFF, 4.54}, {0x777777, 0xFFFFFF, 4.48}, {0x0000FF, 0xFFFFFF, 4.00},
                 {0xFF0000, 0xFFFFFF, 8.59}, {0x00FF00, 0x000000, 15.30}};
    for (const auto& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005) << std::hex << c.a << " " << c.b;
}

TEST(PageColoursTest, SystemColoursUnderHighContrastOrTooLittleContrast) {
    const struct {
        bool highContrast;
        uint32_t buttonText;
        // The two greys bracket the limit: 0x767676, at 4.54 against white, keeps the designed
        // colours, and 0x777777, at 4.48, does not.
        bool system;
    } cases[] = {{false, 0x000000, false}, {true, 0x000000, true},  {false, 0xFFFFFF, true},
                 {false, 0x767676, false}, {false, 0x777777, true}, {false, 0x00FFFF, true},
                 {true, 0xFFFFFF, true}};
    for (const auto& c : cases)
        EXPECT_EQ(UseSystemPageColours(c.highContrast, c.buttonText), c.system)
            << c.highContrast << " " << std::hex << c.buttonText;
}

TEST(PageColoursTest, EachDesignedColourHasItsSystemStandIn) {
    using C = ColourRole;
    const struct {
        C designed, system;
    } cases[] = {{C::White, C::Window},
                 {C::ButtonText, C::WindowText},
                 {C::LinkBlue, C::HotLight},
                 {C::ButtonFace, C::ButtonFace},
                 {C::Window, C::Window}};
    for (const auto& c : cases) {
        EXPECT_EQ(PageColour(c.designed, false), c.designed) << int(c.designed);
        EXPECT_EQ(PageColour(c.designed, true), c.system) << int(c.designed);
    }
}

} // namespace
} // namespace zelvaro
