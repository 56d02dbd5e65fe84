#include "support/colour_win32.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

TEST(ResolveColour, SystemColoursComeFromTheSchemeAndFixedOnesKeepTheirBytes) {
    struct Case {
        uint32_t colour;
        COLORREF expected;
    };
    const Case cases[] = {
        {kSystemColour + 5, GetSysColor(COLOR_WINDOW)},
        {kSystemColour + 7, GetSysColor(COLOR_MENUTEXT)},
        {kSystemColour + 15, GetSysColor(COLOR_BTNFACE)},
        {kSystemColour + 18, GetSysColor(COLOR_BTNTEXT)},
        {0x00FF0000, 0x00FF0000},
        {0x00FFFFFF, 0x00FFFFFF},
        {0, 0},
        // A stray high byte would make GDI read a palette index.
        {0x01123456, 0x00123456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(ResolveColour(c.colour), c.expected);
    }
    // Button face and button text differ in every scheme, so the index counts.
    EXPECT_NE(ResolveColour(kSystemColour + 15), ResolveColour(kSystemColour + 18));
}

} // namespace
} // namespace zelvaro::test
