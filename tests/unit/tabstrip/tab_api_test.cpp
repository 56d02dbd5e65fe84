// Adding and removing tabs, the indexed properties and change reporting.
#include "tabstrip/skins.h"
#include "tabstrip/tab.h"
#include "unit/tabstrip/tab_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace zelvaro {
namespace {

using test::FixedMeasurer;

// Drives a Tab strip through its public calls and checks the resulting indexes, element positions,
// looks and reported names. The fixture sizes the strip first and only then installs the
// PropertyChanged handler, so the reported list holds just the names raised after setup. The
// parameterized suites derive from the same fixture, which gives each case a fresh strip. Tab
// indexes count from 1, and index 0 addresses the template. Widths follow from a fixed measurer of
// 90 twips a letter, so expected positions can be worked out by hand.
class TabApi : public ::testing::Test {
protected:
    // Must stay declared before tab: members are constructed in declaration order, and tab takes
    // the measurer in its initializer.
    FixedMeasurer measurer;
    Tab tab{measurer};
    std::vector<std::string> reported;
    void SetUp() override {
        tab.Resize(6000, 4000);
        tab.Events.PropertyChanged = [this](const std::string& n) { reported.push_back(n); };
    }
};

// The number in a default caption is the index the tab receives, and a given caption is kept as it
// is.
TEST_F(TabApi, EmptyCaptionsBecomeTabN) {
    EXPECT_EQ(tab.TabUBound(), 0);
    EXPECT_EQ(tab.AddTab(""), 1);
    EXPECT_EQ(tab.TabCaption(1), "Tab 1");
    EXPECT_EQ(tab.AddTab(""), 2);
    EXPECT_EQ(tab.TabCaption(2), "Tab 2");
    EXPECT_EQ(tab.AddTab("x"), 3);
    EXPECT_EQ(tab.TabCaption(3), "x");
}

// The second call passes a vector and continues at index 5 rather than starting again. Adding
// leaves ActiveTab at 0 and raises no Click.
TEST_F(TabApi, AddTabsAddsInOrderWithoutSelecting) {
    std::vector<int16_t> clicks;
    tab.Events.Click = [&](int16_t k) { clicks.push_back(k); };
    tab.AddTabs({"Accelerator", "Dwell click", "AutoClick", "About"});
    tab.AddTabs(std::vector<std::string>{"Fifth"});
    EXPECT_EQ(tab.TabUBound(), 5);
    const char* expected[] = {"Accelerator", "Dwell click", "AutoClick", "About", "Fifth"};
    for (int16_t k = 1; k <= 5; ++k)
        EXPECT_EQ(tab.TabCaption(k), expected[k - 1]);
    EXPECT_EQ(tab.ActiveTab(), 0);
    EXPECT_TRUE(clicks.empty());
}

// The steps share one strip and build on each other, so their order matters. FrontTab gives the
// chosen index whenever one is set, even after that tab is gone, and otherwise the first present
// tab, or 0 when there is none. Removing 4 while 3 is already gone drops the upper bound to 2,
// which is why the next tab added gets index 3 while 4 stays in front.
TEST_F(TabApi, PresentTabsAndTheFrontTabFollowAddsRemovalsAndTheChoice) {
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<int16_t> present;
        int16_t front;
    };
    const Step steps[] = {
        {"no tabs", [] {}, {}, 0},
        {"four tabs, none chosen: the first is in front",
         [&] {
             tab.AddTabs({"a", "b", "c", "d"});
         },
         {1, 2, 3, 4},
         1},
        {"the first removed: the next present one is in front",
         [&] { tab.RemoveTab(1); },
         {2, 3, 4},
         2},
        {"a gap in the middle", [&] { tab.RemoveTab(3); }, {2, 4}, 2},
        {"the chosen tab is in front", [&] { tab.ActiveTab(4); }, {2, 4}, 4},
        {"the chosen tab removed: its page stays in front", [&] { tab.RemoveTab(4); }, {2}, 4},
        {"a tab added after a removed last one",
         [&] { static_cast<void>(tab.AddTab("e")); },
         {2, 3},
         4},
        {"every tab removed", [&] { tab.RemoveAllTabs(); }, {}, 4},
        {"the choice cleared on an empty strip", [&] { tab.ActiveTab(0); }, {}, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(tab.PresentTabs(), step.present);
        EXPECT_EQ(tab.FrontTab(), step.front);
    }
}

// The removals run in the listed order. uboundAfter is the highest index still in use, and
// nextIndex is one above it in each case.
struct RemoveCase {
    // Also becomes the suffix of the generated test name, so it must be unique and hold only
    // letters, digits or underscores.
    const char* name;
    int tabs;
    std::vector<int16_t> removed;
    int16_t uboundAfter;
    int16_t nextIndex;
};

// Names the case in test names and failures instead of dumping its bytes.
void PrintTo(const RemoveCase& c, std::ostream* os) {
    *os << c.name;
}

class TabRemove : public TabApi, public ::testing::WithParamInterface<RemoveCase> {};

// Removing a tab in the middle leaves a hole, while removing the last lowers the upper bound past
// any holes beneath it. With three tabs, removing 2 and then 3 takes the bound from 3 to 1, so the
// next tab gets index 2.
TEST_P(TabRemove, IndexesAreNeverRenumberedAndOnlyTheLastIsReused) {
    const RemoveCase& c = GetParam();
    for (int i = 0; i < c.tabs; ++i)
        tab.AddTab("t" + std::to_string(i + 1));
    for (int16_t k : c.removed)
        tab.RemoveTab(k);
    EXPECT_EQ(tab.TabUBound(), c.uboundAfter);
    EXPECT_EQ(tab.TabLBound(), 0);
    // Only MiddleOfThree leaves a hole inside this range: index 2 has no element and its caption
    // reads as empty text, while tab 3 keeps "t3".
    for (int16_t k = 1; k <= c.uboundAfter; ++k) {
        const bool gone = std::find(c.removed.begin(), c.removed.end(), k) != c.removed.end();
        EXPECT_EQ(tab.Find({Part::i1, k}) == nullptr, gone) << k;
        EXPECT_EQ(tab.TabCaption(k), gone ? "" : "t" + std::to_string(k)) << k;
    }
    EXPECT_EQ(tab.AddTab("new"), c.nextIndex);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabRemove,
                         ::testing::Values(RemoveCase{"MiddleOfThree", 3, {2}, 3, 4},
                                           RemoveCase{"LastOfThree", 3, {3}, 2, 3},
                                           RemoveCase{"MiddleThenLast", 3, {2, 3}, 1, 2},
                                           RemoveCase{"LastThenMiddle", 3, {3, 2}, 1, 2},
                                           RemoveCase{"OnlyTab", 1, {1}, 0, 1},
                                           RemoveCase{"IndexesWithoutTabs", 2, {7, -1}, 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Index 0 can be neither removed nor written. The tab added afterwards shows that the template
// survived: it still gets the normal edge picture and the font set before the removal, and no
// trace of the tooltip written to index 0.
TEST_F(TabApi, RemoveTabZeroKeepsTheTemplates) {
    tab.Font("Verdana");
    tab.RemoveTab(0);
    tab.TabCaption(0, "changed");
    tab.TabTooltip(0, "tip");
    EXPECT_EQ(tab.TabCaption(0), "Tab0");
    EXPECT_EQ(tab.TabTooltip(0), "");
    EXPECT_EQ(tab.AddTab("a"), 1);
    const Element* edge = tab.Find({Part::i1, 1});
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->picture, skins::NormalLeftEdge());
    EXPECT_EQ(tab.Find({Part::l1, 1})->font.face, "Verdana");
    EXPECT_EQ(tab.TabTooltip(1), "");
}

// Index 0 is the template, which exists: reads there give its texts, while
// tab 1 carries texts of its own that must not leak into them.
struct IndexedRead {
    const char* name;
    // Reader and writer are overloads of one name, so the exact types of these two pointers select
    // the right one when both are given as, say, &Tab::TabCaption.
    std::string (Tab::*read)(int16_t) const;
    void (Tab::*write)(int16_t, std::string_view);
    const char* templateText;
    const char* newTabText; // what a tab added afterwards reads
};

void PrintTo(const IndexedRead& c, std::ostream* os) {
    *os << c.name;
}

class TabIndexZero : public TabApi, public ::testing::WithParamInterface<IndexedRead> {};

// Index 0 is read both before and after the write to it, and tab 2 is added last to show that the
// attempted text does not reach new tabs either.
TEST_P(TabIndexZero, ReadsTheTemplateAndWritesChangeNothing) {
    const IndexedRead& c = GetParam();
    tab.AddTab("one");
    (tab.*c.write)(1, "first");
    EXPECT_EQ((tab.*c.read)(0), c.templateText);
    (tab.*c.write)(0, "zero");
    EXPECT_EQ((tab.*c.read)(0), c.templateText);
    EXPECT_EQ((tab.*c.read)(1), "first");
    EXPECT_EQ(tab.AddTab("two"), 2);
    EXPECT_EQ((tab.*c.read)(2), c.newTabText);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, TabIndexZero,
    ::testing::Values(IndexedRead{"TabCaption", &Tab::TabCaption, &Tab::TabCaption, "Tab0", "two"},
                      IndexedRead{"TabTag", &Tab::TabTag, &Tab::TabTag, "", ""},
                      IndexedRead{"TabTooltip", &Tab::TabTooltip, &Tab::TabTooltip, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabApi, RemovedTabsLeaveNoGapInTheRow) {
    tab.AddTabs({"aa", "bbb", "c"});
    // Tab 1 has a body of 2 * 90 + 180 = 360, so tab 2 begins at 30 + 360 + 15 = 405. Tab 2's body
    // is 450 wide, which puts tab 3 at 405 + 30 + 450 + 15 = 900 before the removal.
    const double thirdBefore = tab.Find({Part::i1, 3})->left;
    tab.RemoveTab(2);
    // Tab 3 moves up to where tab 2 began.
    EXPECT_DOUBLE_EQ(tab.Find({Part::i1, 3})->left, 180 + 225);
    EXPECT_LT(tab.Find({Part::i1, 3})->left, thirdBefore);
    // And the stacking order holds none of the removed tab's five pieces.
    for (ElementId id : tab.StackingOrder())
        EXPECT_FALSE(id.index == 2 && id.part >= Part::i1 && id.part <= Part::l1)
            << ::testing::PrintToString(id);
}

// 32767 is the highest index AddTab gives. Each tab is added while the one
// before it is removed, so that a layout stays cheap while every loop over
// the indexes still has to count up to 32767.
TEST_F(TabApi, LoopsReachTheHighestIndex) {
    constexpr int16_t kLast = 32767;
    // The counter is wider than the index type because an int16_t can never exceed 32767, so the
    // loop condition would stay true forever.
    for (int32_t k = 1; k <= kLast; ++k) {
        ASSERT_EQ(tab.AddTab("t"), k);
        // Removing the tab before the newest one leaves the upper bound at k, so the next AddTab
        // has to move on to k + 1 instead of reusing an index.
        if (k > 1) tab.RemoveTab(static_cast<int16_t>(k - 1));
    }
    EXPECT_EQ(tab.TabUBound(), kLast);
    EXPECT_EQ(tab.AddTab("full"), kLast); // no index is left
    tab.ActiveTab(kLast);
    // Laid out as the first present tab, selected.
    EXPECT_DOUBLE_EQ(tab.Find({Part::i1, kLast})->left, 0);
    EXPECT_DOUBLE_EQ(tab.Find({Part::i1, kLast})->top, 0);
    EXPECT_TRUE(tab.Find({Part::l1, kLast})->font.bold);
    tab.RemoveAllTabs();
    EXPECT_EQ(tab.TabUBound(), 0);
    EXPECT_EQ(tab.Find({Part::l1, kLast}), nullptr);
}

// Numbering restarts at 1 even though there was a hole at 2, but the chosen index stays 3 with no
// such tab present.
TEST_F(TabApi, RemoveAllTabsKeepsSelectionValues) {
    tab.AddTabs({"a", "b", "c"});
    tab.RemoveTab(2);
    tab.ActiveTab(3);
    tab.RemoveAllTabs();
    EXPECT_EQ(tab.TabUBound(), 0);
    EXPECT_EQ(tab.ActiveTab(), 3);
    EXPECT_EQ(tab.AddTab(""), 1);
}

// The tag and tooltip are set before the caption changes, which shows that a new caption leaves
// them alone. The tooltip is carried by the l1 element.
TEST_F(TabApi, IndexedTextPropertiesLiveOnTheirCaption) {
    tab.AddTabs({"a", "b"});
    tab.TabTag(2, "page-two");
    tab.TabTooltip(2, "Second page");
    tab.TabCaption(2, "Longer caption");
    EXPECT_EQ(tab.TabTag(2), "page-two");
    EXPECT_EQ(tab.TabTooltip(2), "Second page");
    EXPECT_EQ(tab.Find({Part::l1, 2})->tooltip, "Second page");
    EXPECT_EQ(tab.TabTag(1), "");
    // A new caption widens the body at once.
    EXPECT_DOUBLE_EQ(tab.Find({Part::i2, 2})->width, 14 * 90 + 180);
    // Indexes without a tab read as empty text and change nothing.
    tab.TabCaption(9, "nine");
    EXPECT_EQ(tab.TabCaption(9), "");
    EXPECT_EQ(tab.TabUBound(), 2);
}

// Choosing through the property moves the tab to the top and keeps the hover pictures that the
// earlier mouse move gave it.
TEST_F(TabApi, ActiveTabWritesRaiseNoClickAndKeepSkins) {
    tab.AddTabs({"a", "b", "c"});
    tab.MouseMove({Part::i2, 2});
    int clicks = 0;
    tab.Events.Click = [&](int16_t) { ++clicks; };
    tab.ActiveTab(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(tab.Find({Part::i2, 2})->picture, skins::HoverMiddle());
    EXPECT_DOUBLE_EQ(tab.Find({Part::i2, 2})->top, 0);
    tab.ActiveTab(42); // any value is taken; every tab is drawn unselected
    EXPECT_EQ(tab.ActiveTab(), 42);
    for (int16_t k = 1; k <= 3; ++k)
        EXPECT_DOUBLE_EQ(tab.Find({Part::i1, k})->top, 15);
}

struct ReportCase {
    const char* name;
    std::function<void(Tab&)> write;
    const char* reported; // empty when the write reports nothing
};

// The comparison is against the whole list, so a name reported twice fails as well. Some reported
// names differ from the method: Picture reports "picture" and Font reports "FontName".
TEST_F(TabApi, WritesReportTheirPropertyName) {
    const ReportCase cases[] = {
        {"BackColor", [](Tab& t) { t.BackColor(0x123456); }, "BackColor"},
        {"AllTabsForeColor", [](Tab& t) { t.AllTabsForeColor(1); }, "AllTabsForeColor"},
        {"CloseButton", [](Tab& t) { t.CloseButton(true); }, "CloseButton"},
        {"ActiveForeColor", [](Tab& t) { t.ActiveForeColor(2); }, "ActiveForeColor"},
        {"BlurForeColor", [](Tab& t) { t.BlurForeColor(3); }, "BlurForeColor"},
        {"Picture", [](Tab& t) { t.Picture(skins::HoverMiddle()); }, "picture"},
        {"Font", [](Tab& t) { t.Font("Arial"); }, "FontName"},
        {"TH", [](Tab& t) { t.TH(400); }, ""},
        {"ActiveTab", [](Tab& t) { t.ActiveTab(1); }, ""},
        {"TabCaption", [](Tab& t) { t.TabCaption(1, "x"); }, ""},
        {"TabTag", [](Tab& t) { t.TabTag(1, "x"); }, ""},
        {"TabTooltip", [](Tab& t) { t.TabTooltip(1, "x"); }, ""},
        {"AddTab", [](Tab& t) { t.AddTab("x"); }, ""},
        {"RemoveTab", [](Tab& t) { t.RemoveTab(1); }, ""},
    };
    // Gives the cases that write to or remove index 1 an existing tab. They run in order on this
    // one strip, so RemoveTab comes last.
    tab.AddTab("a");
    for (const ReportCase& c : cases) {
        reported.clear();
        c.write(tab);
        const std::vector<std::string> expected =
            *c.reported ? std::vector<std::string>{c.reported} : std::vector<std::string>{};
        EXPECT_EQ(reported, expected) << c.name;
    }
    EXPECT_EQ(tab.BackColor(), 0x123456u);
    EXPECT_EQ(tab.Picture(), skins::HoverMiddle());
    EXPECT_EQ(tab.Font(), "Arial");
}

TEST_F(TabApi, FontReachesOnlyTabsAddedLater) {
    tab.AddTab("old");
    tab.Font("Verdana");
    tab.AddTab("new");
    EXPECT_EQ(tab.Find({Part::l1, 1})->font.face, "Tahoma");
    EXPECT_EQ(tab.Find({Part::l1, 2})->font.face, "Verdana");
    EXPECT_DOUBLE_EQ(tab.Find({Part::l1, 2})->font.points, 8.25);
}

// The ampersand is kept in the caption and measured like any other character: 11 characters of 90
// give 990 twips.
TEST_F(TabApi, CaptionWithAmpersandKeepsIt) {
    tab.AddTab("Save & quit");
    EXPECT_EQ(tab.Find({Part::l1, 1})->caption, "Save & quit");
    EXPECT_DOUBLE_EQ(tab.Find({Part::l1, 1})->width, 11 * 90);
}

} // namespace
} // namespace zelvaro
