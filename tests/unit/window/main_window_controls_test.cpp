// The control objects' event rules: which setters raise which handler, once,
// nested before the setter returns, and when the native view is refreshed.
#include "unit/support/case_name.h"
#include "window/controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvaro {
namespace {

// Records the handler's and the view's calls, with the value seen at the time.
struct Recorder {
    std::vector<std::string> calls;
    template <typename C> void Watch(C& control, std::function<std::string()> value) {
        control.refresh = [this, value] { calls.push_back("refresh " + value()); };
    }
};

struct CheckCase {
    const char* name;
    int16_t from;
    int16_t to;
    bool accepted;
    int16_t after;
    int clicks;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckBoxSetTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckBoxSetTest, ClickOnlyWhenTheValueChanges) {
    const CheckCase& c = GetParam();
    CheckBox box;
    box.SetValue(c.from);
    Recorder rec;
    rec.Watch(box, [&] { return std::to_string(box.Value()); });
    box.Click = [&] { rec.calls.push_back("click " + std::to_string(box.Value())); };

    EXPECT_EQ(box.SetValue(c.to), c.accepted);

    EXPECT_EQ(box.Value(), c.after);
    std::vector<std::string> expected;
    if (c.clicks) {
        expected = {"refresh " + std::to_string(c.after), "click " + std::to_string(c.after)};
    }
    EXPECT_EQ(rec.calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Values, CheckBoxSetTest,
                         ::testing::Values(CheckCase{"ClearedToSelected", 0, 1, true, 1, 1},
                                           CheckCase{"ClearedAgain", 0, 0, true, 0, 0},
                                           CheckCase{"SelectedToGreyed", 1, 2, true, 2, 1},
                                           CheckCase{"GreyedAgain", 2, 2, true, 2, 0},
                                           CheckCase{"GreyedToCleared", 2, 0, true, 0, 1},
                                           CheckCase{"ThreeRefused", 1, 3, false, 1, 0},
                                           CheckCase{"NegativeRefused", 0, -1, false, 0, 0}),
                         test::CaseName);

TEST(CheckBoxTest, UserClickSelectsAnyBoxButASelectedOne) {
    const std::pair<int16_t, int16_t> cases[] = {{0, 1}, {1, 0}, {2, 1}};
    for (const auto& [from, to] : cases) {
        CheckBox box;
        box.SetValue(from);
        int clicks = 0;
        box.Click = [&] { ++clicks; };
        box.UserClick();
        EXPECT_EQ(box.Value(), to) << from;
        EXPECT_EQ(clicks, 1) << from;
    }
}

TEST(CheckBoxTest, HandlerRunsNestedBeforeTheSetterReturns) {
    CheckBox a, b;
    std::vector<std::string> order;
    a.Click = [&] {
        order.push_back("a in");
        b.SetValue(a.Value());
        order.push_back("a out");
    };
    b.Click = [&] { order.push_back("b " + std::to_string(b.Value())); };
    a.SetValue(1);
    order.push_back("after");
    EXPECT_EQ(order, (std::vector<std::string>{"a in", "b 1", "a out", "after"}));
}

class ScrollBarTest : public ::testing::Test {
protected:
    ScrollBarTest() {
        bar.Change = [this] { events.push_back("change " + std::to_string(bar.Value())); };
        bar.Scroll = [this] { events.push_back("scroll " + std::to_string(bar.Value())); };
        bar.refresh = [this] { ++refreshes; };
    }
    ScrollBar bar{0, 50, 1, 25};
    std::vector<std::string> events;
    int refreshes = 0;
};

TEST_F(ScrollBarTest, KeepsItsRangeAndSteps) {
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 50);
    EXPECT_EQ(bar.SmallChange(), 1);
    EXPECT_EQ(bar.LargeChange(), 25);
    EXPECT_EQ(bar.Value(), 0);
}

TEST_F(ScrollBarTest, SetValueRaisesChangeOnlyForANewValueInRange) {
    EXPECT_TRUE(bar.SetValue(30));
    EXPECT_TRUE(bar.SetValue(30));
    EXPECT_FALSE(bar.SetValue(51));
    EXPECT_FALSE(bar.SetValue(-1));
    EXPECT_TRUE(bar.SetValue(50));
    EXPECT_EQ(events, (std::vector<std::string>{"change 30", "change 50"}));
    EXPECT_EQ(refreshes, 2);
}

TEST_F(ScrollBarTest, UserMovesAreClampedAndRaiseOneEventEach) {
    bar.UserChange(1);
    bar.UserChange(26);
    bar.UserScroll(27);
    bar.UserScroll(27);
    bar.UserScroll(500);
    bar.UserChange(-25);
    EXPECT_EQ(events, (std::vector<std::string>{"change 1", "change 26", "scroll 27", "scroll 50",
                                                "change 0"}));
}

TEST(TextBoxTest, SetTextAlwaysRaisesChangeWithTheCaretAtTheStart) {
    TextBox box{"750"};
    std::vector<std::string> events;
    box.refresh = [&] { events.push_back("refresh " + box.Text()); };
    box.Change = [&] {
        events.push_back("change " + box.Text() + " @" + std::to_string(box.SelStart()));
    };
    box.UserEdit("7500", 4);
    box.SetText("750");
    box.SetText("750");
    EXPECT_EQ(events, (std::vector<std::string>{"change 7500 @4", "refresh 750", "change 750 @0",
                                                "refresh 750", "change 750 @0"}));
}

TEST(TextBoxTest, CreationTextRaisesNothingAndCaretStaysInsideTheText) {
    int changes = 0;
    TextBox box{"750"};
    box.Change = [&] { ++changes; };
    EXPECT_EQ(box.Text(), "750");
    EXPECT_EQ(changes, 0);
    box.UserEdit("75", 9);
    EXPECT_EQ(box.SelStart(), 2u);
}

TEST(TextBoxTest, NestedSetTextFromChangeRunsToItsEndFirst) {
    TextBox box;
    std::vector<std::string> order;
    box.Change = [&] {
        order.push_back("in " + box.Text());
        if (box.Text() != "ok") box.SetText("ok");
        order.push_back("out " + box.Text());
    };
    box.UserEdit("bad", 3);
    EXPECT_EQ(order, (std::vector<std::string>{"in bad", "in ok", "out ok", "out ok"}));
}

TEST(TimerTest, RefreshesTheRealTimerOnlyWhenEnabledChanges) {
    Timer timer{20};
    std::vector<bool> seen;
    timer.refresh = [&] { seen.push_back(timer.Enabled()); };
    EXPECT_FALSE(timer.Enabled());
    timer.SetEnabled(true);
    timer.SetEnabled(true);
    timer.SetEnabled(false);
    timer.SetEnabled(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(timer.Interval(), 20);
}

TEST(LabelTest, CaptionChangeRefreshesTheView) {
    Label label{"0%"};
    std::vector<std::string> seen;
    label.refresh = [&] { seen.push_back(label.Caption()); };
    label.SetCaption("25%");
    EXPECT_EQ(seen, std::vector<std::string>{"25%"});
}

} // namespace
} // namespace zelvaro
