// What the strip tells screen readers, as both presentations show it: the
// present tabs as children, their names and states, where they stand, which
// tab a pixel is on, and the default action.
#include "tabstrip/tab_accessible.h"

#include "unit/tabstrip/tab_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvaro {
namespace {

using test::FixedMeasurer;

class TabAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        tab.Resize(6000, 4000);
        tab.AddTabs({"one", "two", "three", "four"});
        tab.Events.Click = [this](int16_t k) { clicks.push_back(k); };
    }
    FixedMeasurer measurer;
    Tab tab{measurer};
    TabAccessible facts{tab};
    std::vector<int16_t> clicks;
};

// Removed tabs leave no child behind: the children are numbered anew.
TEST_F(TabAccessibleTest, ThePresentTabsAreTheChildrenInOrder) {
    tab.RemoveTab(2);
    EXPECT_EQ(facts.Children(), (std::vector<int16_t>{1, 3, 4}));
    const struct {
        int child;
        int16_t tab;
    } cases[] = {{0, 1}, {1, 3}, {2, 4}, {3, 0}, {-1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(facts.TabOf(c.child), c.tab) << c.child;
        if (c.tab > 0) {
            EXPECT_EQ(facts.ChildOf(c.tab), c.child) << c.tab;
        }
    }
    for (const int16_t gone : {0, 2, 5, -1})
        EXPECT_EQ(facts.ChildOf(gone), -1) << gone;
    EXPECT_EQ(facts.Name(3), "three");
}

// Before any tab is chosen the first is the focused one but none is
// selected; focus needs the strip to have it.
TEST_F(TabAccessibleTest, SelectedIsTheActiveTabFocusedTheFrontOneWhileTheStripHasIt) {
    const auto states = [this](bool focused) {
        std::vector<TabAccessibleState> all;
        for (const int16_t k : facts.Children())
            all.push_back(facts.State(k, focused));
        return all;
    };
    const TabAccessibleState none{}, focus{false, true}, both{true, true}, chosen{true, false};
    EXPECT_EQ(facts.SelectedTab(), 0);
    EXPECT_EQ(facts.FocusedTab(), 1);
    EXPECT_EQ(states(true), (std::vector{focus, none, none, none}));
    EXPECT_EQ(states(false), (std::vector{none, none, none, none}));
    tab.Click({Part::l1, 3});
    EXPECT_EQ(facts.SelectedTab(), 3);
    EXPECT_EQ(states(true), (std::vector{none, none, both, none}));
    EXPECT_EQ(states(false), (std::vector{none, none, chosen, none}));
    tab.RemoveTab(3);
    EXPECT_EQ(facts.SelectedTab(), 0);
    tab.RemoveAllTabs();
    EXPECT_EQ(facts.FocusedTab(), 0);
}

// A tab stands where its edges, body and caption stand together; its close
// button is not part of it.
TEST_F(TabAccessibleTest, ATabStandsWhereItsEdgesBodyAndCaptionStand) {
    tab.CloseButton(true);
    for (const int16_t k : facts.Children()) {
        const Element& left = *tab.Find({Part::i1, k});
        const Element& right = *tab.Find({Part::i3, k});
        const TwipsRect r = facts.Bounds(k);
        EXPECT_DOUBLE_EQ(r.left, left.left) << k;
        EXPECT_DOUBLE_EQ(r.right, right.left + right.width) << k;
        EXPECT_DOUBLE_EQ(r.top, std::min(left.top, tab.Find({Part::i2, k})->top)) << k;
        EXPECT_DOUBLE_EQ(r.bottom, left.top + left.height) << k;
    }
    EXPECT_EQ(facts.Bounds(9), TwipsRect{});
}

// The pixel's centre decides the tab. Tab 2 spans 495 to 1005 twips across,
// its neighbours' edges overlap it, and the first tab in order has the
// overlap; below the band and right of the last tab there is none.
TEST_F(TabAccessibleTest, APixelIsOnTheTabItsCentreLiesIn) {
    const struct {
        int32_t x, y;
        int dpi;
        int16_t tab;
    } cases[] = {
        {33, 10, 96, 1},  {34, 10, 96, 2},   {50, 10, 96, 2},  {66, 10, 96, 2},
        {67, 10, 96, 3},  {50, 0, 96, 0},    {50, 22, 96, 0},  {50, 200, 96, 0},
        {52, 15, 144, 2}, {100, 15, 144, 3}, {399, 15, 96, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(facts.TabAt(c.x, c.y, c.dpi), c.tab) << c.x << "," << c.y << " at " << c.dpi;
}

TEST_F(TabAccessibleTest, TheDefaultActionChoosesThePresentTabAsAClickDoes) {
    tab.RemoveTab(2);
    EXPECT_STREQ(TabAccessible::kDefaultAction, "Switch");
    EXPECT_TRUE(facts.DoDefaultAction(3));
    EXPECT_EQ(tab.ActiveTab(), 3);
    EXPECT_FALSE(facts.DoDefaultAction(2));
    EXPECT_FALSE(facts.DoDefaultAction(0));
    EXPECT_EQ(clicks, std::vector<int16_t>{3});
}

} // namespace
} // namespace zelvaro
