// The store of named design values and the strip's saved properties.
#include "tabstrip/property_bag.h"
#include "tabstrip/skins.h"
#include "tabstrip/tab.h"
#include "unit/tabstrip/tab_test_support.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

using test::FixedMeasurer;

// Names are matched without regard to case, so the second write replaces the first value and adds
// no entry.
TEST(PropertyBagTest, NamesMatchWithoutCaseAndTextRoundTrips) {
    PropertyBag bag;
    bag.WriteProperty("BackColor", "-2147483633");
    bag.WriteProperty("backcolor", "5"); // the same name
    // The third argument is the default. A value equal to it is not stored, so the count below is
    // 2: BackColor and Caption.
    bag.WriteProperty("FontName", "MS Shell Dlg", "MS Shell Dlg");
    // The value holds an equals sign of its own and has to come back whole, not cut at the second
    // one.
    bag.WriteProperty("Caption", "a = b");
    EXPECT_EQ(bag.Count(), 2u);
    EXPECT_EQ(bag.ReadProperty("BACKCOLOR"), "5");
    EXPECT_FALSE(bag.Contains("fontname"));
    EXPECT_EQ(bag.ReadProperty("FontName", "fallback"), "fallback");
    const PropertyBag again = PropertyBag::FromText(bag.ToText());
    EXPECT_EQ(again.ReadProperty("caption"), "a = b");
    EXPECT_EQ(again.ReadProperty("BackColor"), "5");
    EXPECT_EQ(again.Count(), 2u);
}

// These values could be damaged by a form that puts one entry on a line: empty text, blanks at
// either end, line breaks, quotes and backslashes. "TH = 5\nx" even looks like an entry for
// another name.
TEST(PropertyBagTest, EveryValueSurvivesTheTextForm) {
    const char* const values[] = {"",           "plain",     "  leading",  "trailing\t",
                                  "two\nlines", "TH = 5\nx", "\"quoted\"", "back\\slash\\",
                                  "cr\r",       "a \"b\" c", "C:\\Fonts\\"};
    for (const char* value : values) {
        PropertyBag bag;
        bag.WriteProperty("FontName", value);
        // A second entry after the awkward one shows that the reader finds the next line again and
        // that no part of the first value was taken for an entry.
        bag.WriteProperty("TH", "450");
        const PropertyBag again = PropertyBag::FromText(bag.ToText());
        EXPECT_EQ(again.ReadProperty("fontname"), value) << bag.ToText();
        EXPECT_EQ(again.ReadProperty("th"), "450") << bag.ToText();
        EXPECT_EQ(again.Count(), 2u) << bag.ToText();
    }
    // Plain values are written as they stand.
    PropertyBag bag;
    // Quotes and backslashes inside a value do not by themselves change how it is written.
    bag.WriteProperty("FontName", "C:\\x \"y\"");
    EXPECT_EQ(bag.ToText(), "FontName = C:\\x \"y\"\n");
}

TEST(PropertyBagTest, WritingTheDefaultDropsAnEarlierValue) {
    PropertyBag bag;
    bag.WriteProperty("TH", "450");
    // The new value equals its default, so nothing is stored, but the old 450 must go too. If it
    // stayed, a later read would give 450 where 300 was written.
    bag.WriteProperty("TH", "300", "300");
    EXPECT_FALSE(bag.Contains("th"));
}

TEST(PropertyBagTest, TextWithoutNamesIsSkipped) {
    // Four lines: an empty one, one without an equals sign, one without a name, and a good one
    // whose surrounding blanks and carriage return are dropped.
    const PropertyBag bag = PropertyBag::FromText("\n garbage\n= 4\n  TH =  450 \r\n");
    EXPECT_EQ(bag.Count(), 1u);
    EXPECT_EQ(bag.ReadProperty("th"), "450");
}

class TabProperties : public ::testing::Test {
protected:
    // Declared before tab, which is constructed from it, because members are initialised in the
    // order of their declaration.
    FixedMeasurer measurer;
    Tab tab{measurer};
};

TEST_F(TabProperties, WritesEveryKeyInOrderAndLeavesOutDefaults) {
    PropertyBag bag;
    tab.ReadProperties(PropertyBag()); // the reading defaults
    tab.WriteProperties(bag);
    // Colours are written as signed 32-bit decimals: 0x8000000F is 2147483663, and less 4294967296
    // that gives -2147483633. These six keys are written even when they hold the reading defaults,
    // while TH at 300 and the font at MS Shell Dlg are left out.
    EXPECT_EQ(bag.ToText(), "BackColor = -2147483633\n"
                            "CloseButton = False\n"
                            "BlurForeColor = 0\n"
                            "ActiveForeColor = 0\n"
                            "picture = \n"
                            "AllTabsForeColor = -2147483641\n");
}

// Five properties are moved off their defaults first, so the checks show that a missing key resets
// a property and does not leave it alone.
TEST_F(TabProperties, EmptyStoreReadsTheDefaults) {
    tab.BackColor(1);
    tab.TH(450);
    tab.CloseButton(true);
    tab.Font("Arial");
    tab.Picture(skins::HoverMiddle());
    tab.ReadProperties(PropertyBag());
    EXPECT_EQ(tab.BackColor(), 0x8000000Fu);
    EXPECT_EQ(tab.AllTabsForeColor(), 0x80000007u);
    EXPECT_EQ(tab.BlurForeColor(), 0u);
    EXPECT_EQ(tab.ActiveForeColor(), 0u);
    EXPECT_FALSE(tab.CloseButton());
    EXPECT_EQ(tab.Picture(), nullptr);
    EXPECT_EQ(tab.TH(), 300);
    EXPECT_EQ(tab.Font(), "MS Shell Dlg");
    // The back colour has to reach the strip's element as well as the property.
    EXPECT_EQ(tab.Find({Part::lblAllTabs, 0})->backColor, 0x8000000Fu);
}

TEST_F(TabProperties, MainWindowStoreReadsBack) {
    tab.ReadProperties(PropertyBag::FromText("backcolor = -2147483633\n"
                                             "alltabsforecolor = -2147483630\n"
                                             "blurforecolor = 0\n"
                                             "activeforecolor = 0\n"
                                             "closebutton = False\n"
                                             "fontname = Tahoma\n"));
    EXPECT_EQ(tab.BackColor(), 0x8000000Fu);
    // -2147483630 is 18 above the lowest signed 32-bit number, hence 0x80000012.
    EXPECT_EQ(tab.AllTabsForeColor(), 0x80000012u);
    EXPECT_EQ(tab.Font(), "Tahoma");
    // The text has no TH entry, so the default applies.
    EXPECT_EQ(tab.TH(), 300);
    // Reading lays nothing out and adds no tabs.
    EXPECT_EQ(tab.TabUBound(), 0);
}

// Each value differs from its reading default, so a property lost on the way would show up as that
// default.
TEST_F(TabProperties, RoundTripKeepsEveryValue) {
    tab.BackColor(0x00C0FFEE);
    tab.AllTabsForeColor(0x80000012);
    tab.BlurForeColor(0x00808080);
    tab.ActiveForeColor(0x000000FF);
    tab.CloseButton(true);
    tab.Picture(skins::HoverCloseButton());
    tab.TH(420);
    tab.Font("Verdana");
    PropertyBag bag;
    tab.WriteProperties(bag);

    FixedMeasurer other;
    Tab copy(other);
    copy.ReadProperties(PropertyBag::FromText(bag.ToText()));
    EXPECT_EQ(copy.BackColor(), 0x00C0FFEEu);
    EXPECT_EQ(copy.AllTabsForeColor(), 0x80000012u);
    EXPECT_EQ(copy.BlurForeColor(), 0x00808080u);
    EXPECT_EQ(copy.ActiveForeColor(), 0x000000FFu);
    EXPECT_TRUE(copy.CloseButton());
    ASSERT_NE(copy.Picture(), nullptr);
    // The copy decoded its picture from text, so the pixels are compared and not the pointers.
    EXPECT_EQ(*copy.Picture(), *skins::HoverCloseButton());
    EXPECT_EQ(copy.TH(), 420);
    EXPECT_EQ(copy.Font(), "Verdana");
}

TEST_F(TabProperties, ValuesOfTheWrongKindLeavePropertiesAsTheyWere) {
    tab.BackColor(7);
    tab.TH(450);
    tab.CloseButton(true);
    tab.Picture(skins::HoverMiddle());
    // Each entry is present but unusable: a word for a colour, a number that is neither whole nor
    // in range, an unknown truth word, too few pixel digits, and a colour beyond 32 bits. Unlike a
    // missing key, such an entry does not bring the default back.
    tab.ReadProperties(PropertyBag::FromText("BackColor = red\nTH = 4.5e9\nCloseButton = maybe\n"
                                             "picture = 3x3:00\nBlurForeColor = 99999999999\n"));
    EXPECT_EQ(tab.BackColor(), 7u);
    EXPECT_EQ(tab.TH(), 450);
    EXPECT_TRUE(tab.CloseButton());
    EXPECT_EQ(tab.Picture(), skins::HoverMiddle());
    EXPECT_EQ(tab.BlurForeColor(), 0u);
}

TEST_F(TabProperties, BooleansReadInTheirUsualForms) {
    const struct {
        const char* text;
        // The expected values alternate, so after the first case a text that was not understood
        // would leave the previous value and fail.
        bool value;
    } cases[] = {{"True", true}, {"false", false}, {"-1", true}, {"0", false}, {"1", true}};
    for (const auto& c : cases) {
        tab.ReadProperties(PropertyBag::FromText(std::string("CloseButton = ") + c.text));
        EXPECT_EQ(tab.CloseButton(), c.value) << c.text;
    }
}

TEST(PixmapText, RoundTripsAndRejectsMalformedText) {
    const Pixmap& button = *skins::HoverCloseButton();
    const PixmapPtr back = PixmapFromText(PixmapToText(button));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, button);
    // In order: no text, one pixel where two are due, digits that are not hexadecimal, a zero
    // size, no size, a sign in place of a digit, and more digits than the size allows.
    for (const char* bad :
         {"", "2x1:FFFFFF", "2x1:FFFFFFGGGGGG", "0x0:", "x:", "1x1:-FFFFF", "1x1:FFFFFF00"})
        EXPECT_EQ(PixmapFromText(bad), nullptr) << bad;
}

TEST(PixmapText, WritesSixUpperCaseHexDigitsAPixel) {
    const Pixmap picture{3, 1, {0x0A1B2C, kTransparentPixel, 0xF0E0D0}};
    // A transparent pixel is written as six hyphens, which keeps each pixel six characters wide.
    EXPECT_EQ(PixmapToText(picture), "3x1:0A1B2C------F0E0D0");
    // Small values keep their leading noughts: 0x00000F becomes 00000F, not F.
    const Pixmap noughts{2, 1, {0x000000, 0x00000F}};
    EXPECT_EQ(PixmapToText(noughts), "2x1:00000000000F");
}

} // namespace
} // namespace zelvaro
