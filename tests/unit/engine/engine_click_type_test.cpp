// The type of the next dwell click, as the click bar chooses it: each choice
// holds for one click and then gives way to the default; a drag is a press
// at one rest and a release at the next; a pause clicks only the bar.
#include "unit/engine/engine_world.h"
#include "unit/support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace zelvaro::test {
namespace {

constexpr Point kFirst{300, 300};
constexpr Point kSecond{640, 420};
constexpr Point kBar{1200, 20};
constexpr Point kAway{900, 900};

using Clicks = std::vector<std::pair<std::string, Point>>;

class ClickTypeTest : public EngineTest {
protected:
    ClickTypeTest() {
        world.delay = 100;
        world.onBar = [](Point p) { return p.x >= 1150 && p.y < 40; };
    }
    // A rest at the point long enough for one dwell click; the pointer
    // leaves when the engine pumps after the click. Gives the buttons
    // pressed and the sleeps between them.
    std::vector<std::string> RestAt(Point at) {
        world.onPump = [this] {
            if (onClick) onClick();
            world.cursor.push_back(kAway);
        };
        world.calls.clear();
        Tick(1, at);
        Tick(1, at);
        Tick(1, at);
        // A rest that clicked has left; one that did not moves off now.
        Tick(1, kAway);
        std::vector<std::string> out;
        for (const std::string& c : world.Actions())
            if (c != "Pump" && c != "Wait(200)") out.push_back(c);
        return out;
    }
    // Runs where the bar's buttons would take a click: in the pump after it.
    std::function<void()> onClick;
};

const std::vector<std::string> kLeft{"Click"};
const std::vector<std::string> kDouble{"Click", "Sleep(2)", "Click"};
const std::vector<std::string> kRight{"SecondaryClick"};

struct ChoiceCase {
    const char* name;
    DwellClick choice;
    int16_t doubleBox;
    std::vector<std::string> chosen; // the next rest's click
    std::vector<std::string> after;  // the rest after that
    DwellClick shownAfter;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class OneClickChoice : public ClickTypeTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(OneClickChoice, HoldsForOneClickThenTheDefaultComesBack) {
    const ChoiceCase& c = GetParam();
    world.doubleClick = c.doubleBox;
    engine.ChooseClick(c.choice);
    EXPECT_EQ(engine.ClickType().Shown(c.doubleBox != 0), c.choice);
    EXPECT_EQ(RestAt(kFirst), c.chosen);
    EXPECT_EQ(engine.ClickType().Shown(c.doubleBox != 0), c.shownAfter);
    EXPECT_EQ(RestAt(kSecond), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, OneClickChoice,
    ::testing::Values(
        ChoiceCase{"RightThenLeft", DwellClick::Right, 0, kRight, kLeft, DwellClick::Left},
        ChoiceCase{"RightThenDoubleWhileTheBoxIsSelected", DwellClick::Right, 1, kRight, kDouble,
                   DwellClick::Double},
        ChoiceCase{"DoubleThenLeft", DwellClick::Double, 0, kDouble, kLeft, DwellClick::Left},
        ChoiceCase{"LeftOnceWhileTheBoxIsSelected", DwellClick::Left, 1, kLeft, kDouble,
                   DwellClick::Double},
        ChoiceCase{"LeftOnceWhileTheBoxIsGreyed", DwellClick::Left, 2, kLeft, kDouble,
                   DwellClick::Double}),
    CaseName);

// A rest, a move, a rest: the press lands at the first point, the release
// at the second, and the third rest clicks as the default again.
TEST_F(ClickTypeTest, DragPressesAtOneRestAndReleasesAtTheNext) {
    engine.ChooseClick(DwellClick::Drag);
    EXPECT_EQ(RestAt(kFirst), std::vector<std::string>{"PrimaryPress"});
    EXPECT_TRUE(engine.ClickType().Held());
    EXPECT_EQ(engine.ClickType().Shown(false), DwellClick::Drag);
    EXPECT_EQ(RestAt(kSecond), std::vector<std::string>{"PrimaryRelease"});
    EXPECT_FALSE(engine.ClickType().Held());
    EXPECT_EQ(RestAt(kFirst), kLeft);

    ASSERT_EQ(world.clicks.size(), 3u);
    EXPECT_EQ(world.clicks[0].second.x, kFirst.x);
    EXPECT_EQ(world.clicks[0].second.y, kFirst.y);
    EXPECT_EQ(world.clicks[1].second.x, kSecond.x);
    EXPECT_EQ(world.clicks[1].second.y, kSecond.y);
}

// The button is never left down: another choice, or the dwell turned off,
// lets it go at once; choosing the drag again keeps it.
TEST_F(ClickTypeTest, AHeldDragIsReleasedByAnotherChoiceOrItsEnd) {
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"another choice", [this] { engine.ChooseClick(DwellClick::Right); }},
        {"pause", [this] { engine.ChooseClick(DwellClick::Pause); }},
        {"the end", [this] { engine.EndDrag(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        engine.ChooseClick(DwellClick::Drag);
        ASSERT_EQ(RestAt(kFirst), std::vector<std::string>{"PrimaryPress"});
        engine.ChooseClick(DwellClick::Drag);
        EXPECT_TRUE(engine.ClickType().Held());
        world.calls.clear();
        end();
        EXPECT_EQ(world.calls, std::vector<std::string>{"PrimaryRelease"});
        EXPECT_FALSE(engine.ClickType().Held());
        world.calls.clear();
        engine.EndDrag();
        EXPECT_TRUE(world.calls.empty());
        engine.ChooseClick(DwellClick::Left);
    }
}

// Paused, a rest anywhere but on the bar clicks nothing and waits for
// nothing; a rest on the bar's "Pause" clicks it, the bar resumes, and the
// next rest clicks again.
TEST_F(ClickTypeTest, PauseClicksOnlyTheBarAndADwellThereResumes) {
    engine.ChooseClick(DwellClick::Pause);
    EXPECT_TRUE(RestAt(kFirst).empty());
    EXPECT_TRUE(engine.ClickType().Paused());

    onClick = [this] { engine.ChooseClick(DwellClick::Pause); };
    EXPECT_EQ(RestAt(kBar), kLeft);
    onClick = nullptr;
    EXPECT_FALSE(engine.ClickType().Paused());
    EXPECT_EQ(RestAt(kSecond), kLeft);
}

// A click on the bar is one primary click whatever was chosen, so a dwell
// can reach the bar's buttons; the choice waits for the click after it.
TEST_F(ClickTypeTest, TheBarIsClickedOnceAndLeavesTheChoiceForTheNextClick) {
    world.doubleClick = 1;
    engine.ChooseClick(DwellClick::Right);
    EXPECT_EQ(RestAt(kBar), kLeft);
    EXPECT_EQ(RestAt(kFirst), kRight);
    EXPECT_EQ(RestAt(kBar), kLeft);
    EXPECT_EQ(RestAt(kFirst), kDouble);
}

// Without a bar every point is off it, and with nothing chosen the dwell
// clicks as the "Double click" box says, as it always has.
TEST_F(ClickTypeTest, WithoutABarTheBoxAloneDecides) {
    world.onBar = nullptr;
    for (const int16_t box : {int16_t{0}, int16_t{1}, int16_t{2}, int16_t{0}}) {
        world.doubleClick = box;
        EXPECT_EQ(RestAt(kBar), box == 0 ? kLeft : kDouble) << box;
    }
}

} // namespace
} // namespace zelvaro::test
