// The mouse handling of the strip: choosing, hover looks, right clicks,
// close buttons and the list of all tabs, with the events in their order.
#include "tabstrip/skins.h"
#include "tabstrip/tab.h"
#include "unit/tabstrip/tab_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zelvaro {
namespace {

using test::FixedMeasurer;

class ScriptedMenu : public PopupMenuHost {
public:
    int16_t choice = -1;
    int opened = 0;
    double left = -1, top = -1;
    TabMenu shown;
    int16_t PopupMenu(const TabMenu& items, double l, double t) override {
        ++opened;
        shown = items;
        left = l;
        top = t;
        return choice;
    }
};

class TabEventsTest : public ::testing::Test {
protected:
    FixedMeasurer measurer;
    Tab tab{measurer};
    ScriptedMenu menu;
    std::vector<std::string> log;

    void SetUp() override {
        tab.Resize(6000, 4000);
        tab.SetMenuHost(&menu);
        auto record = [this](const char* name) {
            return [this, name](int16_t k) { log.push_back(name + std::to_string(k)); };
        };
        tab.Events.Click = record("Click ");
        tab.Events.DblClick = record("DblClick ");
        tab.Events.RightClick = record("RightClick ");
        tab.Events.TabClose = record("TabClose ");
        tab.AddTabs({"one", "two", "three", "four"});
    }
    // What the view does for one press and release on an element.
    void Press(ElementId id, MouseButton button = MouseButton::Left) {
        tab.MouseDown(id, button);
        tab.Click(id);
    }
    PixmapPtr PictureOf(Part part, int16_t k) { return tab.Find({part, k})->picture; }
    bool HasHoverLook(int16_t k) {
        return PictureOf(Part::i1, k) == skins::HoverLeftEdge() &&
               PictureOf(Part::i2, k) == skins::HoverMiddle() &&
               PictureOf(Part::i3, k) == skins::HoverRightEdge();
    }
    bool HasNormalLook(int16_t k) {
        return PictureOf(Part::i1, k) == skins::NormalLeftEdge() &&
               PictureOf(Part::i2, k) == skins::NormalMiddle() &&
               PictureOf(Part::i3, k) == skins::NormalRightEdge() &&
               PictureOf(Part::i4, k) == skins::NormalCloseButton();
    }
};

TEST_F(TabEventsTest, LeftClickOnAnyPartChoosesTheTabAfterLayout) {
    for (Part part : {Part::i1, Part::i2, Part::i3, Part::l1}) {
        log.clear();
        int16_t activeSeen = -1;
        double topSeen = -1;
        tab.Events.Click = [&](int16_t k) {
            log.push_back("Click " + std::to_string(k));
            activeSeen = tab.ActiveTab();
            topSeen = tab.Find({Part::i2, 3})->top;
        };
        Press({part, 3});
        EXPECT_EQ(log, std::vector<std::string>{"Click 3"});
        EXPECT_EQ(activeSeen, 3);
        EXPECT_DOUBLE_EQ(topSeen, 0); // laid out as selected before the event
    }
}

TEST_F(TabEventsTest, ClickOnTheSelectedTabRaisesClickAgain) {
    Press({Part::i2, 2});
    Press({Part::l1, 2});
    EXPECT_EQ(log, (std::vector<std::string>{"Click 2", "Click 2"}));
}

TEST_F(TabEventsTest, RightClickRaisesRightClickOnPressThenClickOnRelease) {
    tab.MouseDown({Part::l1, 4}, MouseButton::Right);
    EXPECT_EQ(log, std::vector<std::string>{"RightClick 4"});
    tab.Click({Part::l1, 4});
    EXPECT_EQ(log, (std::vector<std::string>{"RightClick 4", "Click 4"}));
}

TEST_F(TabEventsTest, RightClickOnBackgroundOrFrameRaisesOnlyRightClickZero) {
    for (Part part : {Part::imgBack, Part::Control}) {
        log.clear();
        Press({part, 0}, MouseButton::Right);
        EXPECT_EQ(log, std::vector<std::string>{"RightClick 0"});
    }
    EXPECT_EQ(tab.ActiveTab(), 0);
}

TEST_F(TabEventsTest, OtherButtonsAndOtherElementsRaiseNothingOnPress) {
    tab.MouseDown({Part::i2, 1}, MouseButton::Left);
    tab.MouseDown({Part::i2, 1}, MouseButton::Middle);
    tab.MouseDown({Part::i4, 1}, MouseButton::Right);
    tab.MouseDown({Part::lblAllTabs, 0}, MouseButton::Right);
    tab.Click({Part::imgBack, 0});
    tab.Click({Part::Control, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(TabEventsTest, TabWithEmptyCaptionIsLaidOutAndClickableOnItsBody) {
    tab.TabCaption(2, "");
    const Element* body = tab.Find({Part::i2, 2});
    EXPECT_DOUBLE_EQ(body->width, 180);
    EXPECT_DOUBLE_EQ(tab.Find({Part::i3, 2})->left, body->left + 180);
    for (Part part : {Part::i1, Part::i2, Part::i3}) {
        const Element* e = tab.Find({part, 2});
        const ElementId hit = tab.HitTest(e->left + e->width / 2, e->top + e->height / 2);
        EXPECT_EQ(hit, (ElementId{part, 2}));
        Press(hit);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Click 2", "Click 2", "Click 2"}));
}

TEST_F(TabEventsTest, DoubleClickIsClickThenDblClick) {
    Press({Part::i3, 2});
    tab.DblClick({Part::i3, 2});
    tab.DblClick({Part::i4, 2}); // close buttons take no double click
    EXPECT_EQ(log, (std::vector<std::string>{"Click 2", "DblClick 2"}));
}

TEST_F(TabEventsTest, HoverMovesTheHoverLookFromTabToTab) {
    tab.MouseMove({Part::i2, 2});
    EXPECT_TRUE(HasHoverLook(2));
    tab.MouseMove({Part::l1, 3});
    EXPECT_TRUE(HasNormalLook(2));
    EXPECT_TRUE(HasHoverLook(3));
    // The hover edges are 20 pixels high, and the edge takes their size.
    EXPECT_DOUBLE_EQ(tab.Find({Part::i1, 3})->height, 300);
    // Leaving for the band or a close button changes nothing.
    tab.MouseMove({Part::imgBack, 0});
    tab.MouseMove({Part::i4, 1});
    EXPECT_TRUE(HasHoverLook(3));
}

TEST_F(TabEventsTest, HoverOntoTheSelectedTabOnlyRestoresThePreviousOne) {
    tab.CloseButton(true);
    Press({Part::i2, 1});
    tab.MouseMove({Part::i2, 2});
    tab.MouseMove({Part::i2, 1});
    EXPECT_TRUE(HasNormalLook(2));
    EXPECT_EQ(PictureOf(Part::i2, 1), skins::NormalMiddle());
    EXPECT_EQ(PictureOf(Part::i4, 1), skins::HoverCloseButton());
}

TEST_F(TabEventsTest, ChoosingATabGivesItAndTheHoveredTabTheNormalLook) {
    tab.MouseMove({Part::i2, 2});
    Press({Part::i2, 3});
    EXPECT_TRUE(HasNormalLook(2));
    EXPECT_TRUE(HasNormalLook(3));
    // The hover target is still tab 2, so moving over it again does nothing.
    tab.MouseMove({Part::i2, 2});
    EXPECT_TRUE(HasNormalLook(2));
}

// A move over the tab that was hovered last does nothing while the strip
// holds two tabs or more; over a single tab every move gives the hover look
// again. Choosing the tab and then clearing the selection through ActiveTab
// leaves it in its normal look with HoverTab unchanged, which shows the two apart.
TEST(TabHoverRepeat, OnlyASingleTabTakesTheHoverLookAgainOnTheSameTab) {
    const struct {
        const char* what;
        int tabs;
        int16_t removed; // 0: none
        int16_t k;       // the tab moved over
        bool hoverLookAgain;
    } cases[] = {{"single tab", 1, 0, 1, true},
                 {"two tabs", 2, 0, 1, false},
                 {"two tabs, the first removed", 2, 1, 2, true},
                 {"three tabs, the middle removed", 3, 2, 1, false}};
    for (const auto& c : cases) {
        FixedMeasurer measurer;
        Tab tab(measurer);
        for (int i = 0; i < c.tabs; ++i)
            tab.AddTab("");
        if (c.removed) tab.RemoveTab(c.removed);
        tab.MouseMove({Part::i2, c.k});
        tab.Click({Part::i2, c.k});
        tab.ActiveTab(0);
        ASSERT_EQ(tab.Find({Part::i2, c.k})->picture, skins::NormalMiddle()) << c.what;
        tab.MouseMove({Part::l1, c.k});
        EXPECT_EQ(tab.Find({Part::i2, c.k})->picture,
                  c.hoverLookAgain ? skins::HoverMiddle() : skins::NormalMiddle())
            << c.what;
    }
}

TEST_F(TabEventsTest, CloseButtonWithoutRemovalComesBack) {
    tab.CloseButton(true);
    bool visibleDuringEvent = true;
    tab.Events.TabClose = [&](int16_t k) {
        log.push_back("TabClose " + std::to_string(k));
        visibleDuringEvent = tab.Find({Part::i4, k})->visible;
    };
    tab.Click({Part::i4, 2});
    EXPECT_EQ(log, std::vector<std::string>{"TabClose 2"});
    EXPECT_FALSE(visibleDuringEvent);
    EXPECT_TRUE(tab.Find({Part::i4, 2})->visible);
    EXPECT_EQ(tab.TabUBound(), 4);
}

TEST_F(TabEventsTest, HostMayRemoveTheClosedTabOrEveryTabFromTabClose) {
    tab.CloseButton(true);
    tab.Events.TabClose = [&](int16_t k) {
        log.push_back("TabClose " + std::to_string(k));
        tab.RemoveTab(k);
    };
    tab.Click({Part::i4, 4});
    EXPECT_EQ(tab.TabUBound(), 3);
    tab.Click({Part::i4, 2});
    EXPECT_EQ(tab.Find({Part::l1, 2}), nullptr);
    EXPECT_DOUBLE_EQ(tab.Find({Part::i1, 3})->left, tab.Find({Part::i3, 1})->left + 15);
    // A handler that empties the strip and replaces itself.
    tab.Events.TabClose = [&](int16_t) {
        tab.RemoveAllTabs();
        tab.Events.TabClose = nullptr;
    };
    tab.Click({Part::i4, 1});
    EXPECT_EQ(tab.TabUBound(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"TabClose 4", "TabClose 2"}));
}

// Makes the event's handler one that clears the event, so destroying itself,
// and then reads the long text it captured (on the heap, not inside it).
template <typename... Args>
void ArmSelfClearing(std::function<void(Args...)>& event, std::vector<std::string>& seen) {
    const std::string text(200, 'x');
    event = [&event, &seen, text](Args...) {
        event = nullptr;
        seen.push_back(text);
    };
}

TEST_F(TabEventsTest, HandlerThatClearsItselfKeepsWhatItCapturedUntilItReturns) {
    // Without the strip calling a copy, each read below touches freed memory,
    // which AddressSanitizer reports.
    std::vector<std::string> seen;
    struct Case {
        const char* event;
        std::function<void()> arm, raise;
    };
    const Case cases[] = {
        {"Click", [&] { ArmSelfClearing(tab.Events.Click, seen); },
         [&] {
             Press({Part::l1, 2});
         }},
        {"DblClick", [&] { ArmSelfClearing(tab.Events.DblClick, seen); },
         [&] {
             tab.DblClick({Part::i2, 2});
         }},
        {"RightClick", [&] { ArmSelfClearing(tab.Events.RightClick, seen); },
         [&] {
             tab.MouseDown({Part::Control, 0}, MouseButton::Right);
         }},
        {"TabClose", [&] { ArmSelfClearing(tab.Events.TabClose, seen); },
         [&] {
             tab.Click({Part::i4, 3});
         }},
        {"Resize", [&] { ArmSelfClearing(tab.Events.Resize, seen); },
         [&] { tab.Resize(5000, 3000); }},
        {"PropertyChanged", [&] { ArmSelfClearing(tab.Events.PropertyChanged, seen); },
         [&] { tab.BlurForeColor(0x808080); }},
        {"NeedsPaint", [&] { ArmSelfClearing(tab.NeedsPaint, seen); }, [&] { tab.TH(330); }},
    };
    tab.CloseButton(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        seen.clear();
        c.arm();
        c.raise();
        EXPECT_EQ(seen, std::vector<std::string>{std::string(200, 'x')});
        // Cleared by itself: a second time raises nothing.
        c.raise();
        EXPECT_EQ(seen.size(), 1u);
    }
}

TEST_F(TabEventsTest, ListOfAllTabsHidesRemovedAndEmptyCaptions) {
    tab.RemoveTab(2);
    tab.TabCaption(3, "");
    menu.choice = 0;
    tab.Click({Part::lblAllTabs, 0});
    ASSERT_EQ(menu.opened, 1);
    EXPECT_EQ(menu.shown[0].caption, "one");
    EXPECT_TRUE(menu.shown[0].visible);
    EXPECT_FALSE(menu.shown[1].visible);
    EXPECT_FALSE(menu.shown[2].visible);
    EXPECT_EQ(menu.shown[3].caption, "four");
    EXPECT_TRUE(menu.shown[3].visible);
    for (int j = 4; j < kMenuItemCount; ++j)
        EXPECT_FALSE(menu.shown[j].visible) << j;
    const Element* glyph = tab.Find({Part::lblAllTabs, 0});
    EXPECT_DOUBLE_EQ(menu.left, glyph->left);
    EXPECT_DOUBLE_EQ(menu.top, glyph->top);
    // Choosing the first entry chooses tab 1 like a click does.
    EXPECT_EQ(log, std::vector<std::string>{"Click 1"});
    EXPECT_EQ(tab.ActiveTab(), 1);
    // The items keep what they showed until the list is opened again.
    tab.RemoveTab(1);
    EXPECT_EQ(tab.PMTabArray()[0].caption, "one");
    EXPECT_TRUE(tab.PMTabArray()[0].visible);
    menu.choice = -1;
    tab.Click({Part::lblAllTabs, 0});
    EXPECT_FALSE(tab.PMTabArray()[0].visible);
}

TEST_F(TabEventsTest, ListShowsAtMostTheFirstHundredTabs) {
    for (int i = 5; i <= 120; ++i)
        tab.AddTab("");
    menu.choice = 99;
    tab.Click({Part::lblAllTabs, 0});
    int shown = 0;
    for (const MenuItem& item : menu.shown)
        shown += item.visible ? 1 : 0;
    EXPECT_EQ(shown, 100);
    EXPECT_EQ(menu.shown[99].caption, "Tab 100");
    EXPECT_EQ(log, std::vector<std::string>{"Click 100"});
}

TEST_F(TabEventsTest, NothingCanBeChosenFromTheListOfAnEmptyStrip) {
    tab.RemoveAllTabs();
    for (int16_t choice : {int16_t{0}, int16_t{-1}, int16_t{100}}) {
        menu.choice = choice;
        tab.Click({Part::lblAllTabs, 0});
    }
    tab.MenuClick(5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tab.ActiveTab(), 0);
}

} // namespace
} // namespace zelvaro
