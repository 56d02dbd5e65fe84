// The rules both views of the strip follow: the buttons' clicks, an
// element's pixels, the pixel's element, the focus caption, the list of all
// tabs as a menu shows it and where, and the list glyph drawn by hand.
#include "tabstrip/tab_view_rules.h"

#include "unit/tabstrip/tab_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvaro {
namespace {

using test::FixedMeasurer;

class TabButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        tab.Resize(6000, 4000);
        tab.AddTabs({"one", "two", "three"});
        tab.Events.Click = [this](int16_t k) { log.push_back("Click " + std::to_string(k)); };
        tab.Events.DblClick = [this](int16_t k) { log.push_back("DblClick " + std::to_string(k)); };
        tab.Events.RightClick = [this](int16_t k) {
            log.push_back("RightClick " + std::to_string(k));
        };
    }
    FixedMeasurer measurer;
    Tab tab{measurer};
    std::vector<std::string> log;
};

enum class Step { Down, Up, Second, Lost };

struct ButtonStep {
    Step step;
    ElementId at;
    MouseButton button = MouseButton::Left;
};

struct ButtonCase {
    const char* name;
    std::vector<ButtonStep> steps;
    std::vector<std::string> events;
};

// A click is a release of the button that went down, on the element it went
// down on; a double click's second press and a lost mouse leave the next
// release without a click.
TEST_F(TabButtonsTest, AClickIsAPressAndAReleaseOfOneButtonOnOneElement) {
    const ElementId body2{Part::i2, 2}, caption2{Part::l1, 2}, caption3{Part::l1, 3};
    const ButtonCase cases[] = {
        {"same element", {{Step::Down, caption2}, {Step::Up, caption2}}, {"Click 2"}},
        {"other piece of the same tab", {{Step::Down, caption2}, {Step::Up, body2}}, {}},
        {"other tab", {{Step::Down, caption2}, {Step::Up, caption3}}, {}},
        {"release without press", {{Step::Up, caption2}}, {}},
        {"other button released",
         {{Step::Down, caption2, MouseButton::Right}, {Step::Up, caption2, MouseButton::Left}},
         {"RightClick 2"}},
        {"right click",
         {{Step::Down, caption2, MouseButton::Right}, {Step::Up, caption2, MouseButton::Right}},
         {"RightClick 2", "Click 2"}},
        {"double click",
         {{Step::Down, caption3},
          {Step::Up, caption3},
          {Step::Second, caption3},
          {Step::Up, caption3}},
         {"Click 3", "DblClick 3"}},
        // Where the second press also comes as a press of its own first.
        {"double click after its own press",
         {{Step::Down, caption3},
          {Step::Up, caption3},
          {Step::Down, caption3},
          {Step::Second, caption3},
          {Step::Up, caption3}},
         {"Click 3", "DblClick 3"}},
        {"mouse lost", {{Step::Down, caption2}, {Step::Lost, caption2}, {Step::Up, caption2}}, {}},
        {"one release per press",
         {{Step::Down, caption2}, {Step::Up, caption2}, {Step::Up, caption2}},
         {"Click 2"}},
    };
    for (const ButtonCase& c : cases) {
        log.clear();
        tab.MouseLost();
        for (const ButtonStep& s : c.steps) {
            switch (s.step) {
            case Step::Down:
                tab.ButtonDown(s.at, s.button);
                break;
            case Step::Up:
                tab.ButtonUp(s.at, s.button);
                break;
            case Step::Second:
                tab.SecondPress(s.at);
                break;
            case Step::Lost:
                tab.MouseLost();
                break;
            }
        }
        EXPECT_EQ(log, c.events) << c.name;
    }
}

TEST(ElementPixelsTest, EachEdgeIsRoundedOnItsOwnHalvesToEven) {
    const struct {
        double left, top, width, height;
        int dpi;
        PixelRect expected;
    } cases[] = {
        {0, 0, 300, 330, 96, {0, 0, 20, 22}},
        // 7.5 to 15: the left edge rounds to 8, the right to 15.
        {75, 0, 75, 150, 144, {8, 0, 15, 15}},
        {1440, 570, 1335, 315, 144, {144, 57, 278, 88}},
        {22.5, 22.5, 15, 15, 96, {2, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        Element e;
        e.left = c.left;
        e.top = c.top;
        e.width = c.width;
        e.height = c.height;
        EXPECT_EQ(ElementPixels(e, c.dpi), c.expected) << c.left << " at " << c.dpi;
    }
}

class StripRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        tab.Resize(6000, 4000);
        tab.AddTabs({"one", "two", "three"});
    }
    FixedMeasurer measurer;
    Tab tab{measurer};
};

// A pixel belongs to the element its centre lies in. Tab 2's caption spans
// 615 to 885 twips across and 67 to 262 down.
TEST_F(StripRulesTest, APixelBelongsToTheElementItsCentreLiesIn) {
    const ElementId caption{Part::l1, 2};
    const struct {
        int32_t x, y;
        int dpi;
        bool onCaption;
    } cases[] = {
        {40, 10, 96, false},  {41, 10, 96, true},  {58, 10, 96, true},  {59, 10, 96, false},
        {50, 3, 96, false},   {50, 4, 96, true},   {50, 16, 96, true},  {50, 17, 96, false},
        {60, 15, 144, false}, {61, 15, 144, true}, {87, 15, 144, true}, {88, 15, 144, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElementAtPixel(tab, c.x, c.y, c.dpi) == caption, c.onCaption)
            << c.x << "," << c.y << " at " << c.dpi;
}

// The focus rectangle goes round the front tab's caption: the first present
// tab before any is chosen, then the chosen one; none once that is gone.
TEST_F(StripRulesTest, TheFocusCaptionIsTheFrontTabs) {
    tab.RemoveTab(1);
    EXPECT_EQ(FocusCaption(tab), tab.Find({Part::l1, 2}));
    tab.Click({Part::l1, 3});
    EXPECT_EQ(FocusCaption(tab), tab.Find({Part::l1, 3}));
    tab.RemoveTab(3);
    EXPECT_EQ(FocusCaption(tab), nullptr);
    tab.RemoveAllTabs();
    EXPECT_EQ(FocusCaption(tab), nullptr);
}

TEST(MenuEntriesTest, VisibleItemsInOrderWithTheirAmpersandsDoubled) {
    TabMenu items;
    items[0] = {"Plain", true};
    items[1] = {"Hidden", false};
    items[2] = {"Salt & Pepper", true};
    items[3] = {"&&&", true};
    items[kMenuItemCount - 1] = {"&last&", true};
    const std::vector<MenuEntry> expected = {
        {0, "Plain"}, {2, "Salt && Pepper"}, {3, "&&&&&&"}, {kMenuItemCount - 1, "&&last&&"}};
    EXPECT_EQ(MenuEntries(items), expected);
    EXPECT_EQ(MenuEntries(TabMenu{}), std::vector<MenuEntry>{});
}

TEST(MenuAnchorTest, TheListsCornerInPixelsRoundsHalvesToEven) {
    const struct {
        double left, top;
        int dpi;
        PixelPoint expected;
    } cases[] = {
        {5505, 45, 96, {367, 3}},
        {5505, 45, 144, {550, 4}},
        {22.5, 37.5, 96, {2, 2}},
        {0, 0, 192, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuAnchor(c.left, c.top, c.dpi), c.expected) << c.left << " at " << c.dpi;
}

// A downward triangle a quarter of the box's smaller side high, at least
// two pixels, centred across and down.
TEST(ListGlyphTest, ATriangleCentredInTheGlyphsBox) {
    const struct {
        PixelRect box;
        std::array<PixelPoint, 3> expected;
    } cases[] = {
        {{0, 0, 16, 16}, {{{4, 6}, {12, 6}, {8, 10}}}},
        {{10, 20, 30, 32}, {{{17, 24}, {23, 24}, {20, 27}}}},
        // Small boxes keep a half of two pixels.
        {{0, 0, 4, 6}, {{{0, 2}, {4, 2}, {2, 4}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListGlyph(c.box), c.expected) << c.box.left << "," << c.box.top;
}

} // namespace
} // namespace zelvaro
