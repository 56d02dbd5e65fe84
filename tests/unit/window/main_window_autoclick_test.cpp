// The window's side of the tuned auto-click: TimZOR(3)'s interval from the
// option, drawn afresh before each tick within the spread; the button and
// the limit handed to the engine; and the boxes set from outside.
#include "unit/support/case_name.h"
#include "unit/window/main_window_world.h"
#include "window/main_window.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

class Numbers final : public RandomSource {
public:
    explicit Numbers(std::vector<uint32_t> n) : n_(std::move(n)) {}
    uint32_t Next() override { return n_[next_++ % n_.size()]; }

private:
    std::vector<uint32_t> n_;
    std::size_t next_ = 0;
};

class AutoClickWindow : public MainWindowTest {
protected:
    void StartWith(std::map<std::string, std::string> stored) {
        settings.stored = std::move(stored);
        window.SetRandomSource(numbers);
        Start();
    }
    Numbers numbers{{0u, 0xFFFFFFFFu, 0x80000000u}};
};

TEST_F(AutoClickWindow, TheIntervalIsTheOptionsAndStartUpWritesNothing) {
    StartWith({{"ACINTERVAL", "100"}});
    EXPECT_EQ(window.TimZOR[3].Interval(), 100);
    // The other channels keep theirs.
    EXPECT_EQ(window.TimZOR[1].Interval(), 50);
    EXPECT_TRUE(settings.writes.empty());
}

TEST_F(AutoClickWindow, WithoutOptionsTheTimersAreAsTheyWere) {
    int refreshed = 0;
    window.TimZOR[3].refresh = [&] { ++refreshed; };
    StartWith({});
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(window.TimZOR[i].Interval(), kTimerIntervals[i]);
    window.chkEnable[3].UserClick();
    for (int i = 0; i < 5; ++i)
        window.Tick(3);
    // Only the box's own change reached the timer: no interval was set.
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(window.TimZOR[3].Interval(), 50);
}

// Each auto-click tick draws the interval to the next one, and the running
// timer is told at once.
TEST_F(AutoClickWindow, EachTickDrawsTheNextIntervalWithinTheSpread) {
    StartWith({{"ACINTERVAL", "100"}, {"ACJITTER", "20"}});
    std::vector<int32_t> seen;
    window.TimZOR[3].refresh = [&] { seen.push_back(window.TimZOR[3].Interval()); };
    window.Tick(3);
    window.Tick(3);
    window.Tick(3);
    EXPECT_EQ(seen, (std::vector<int32_t>{120, 100, 80}));
}

TEST_F(AutoClickWindow, ChangingTheIntervalReachesTheTimer) {
    StartWith({});
    window.SetMore(MoreNumber::ACINTERVAL, 250);
    EXPECT_EQ(window.TimZOR[3].Interval(), 250);
    window.SetMore(MoreNumber::ACINTERVAL, 3);
    EXPECT_EQ(window.TimZOR[3].Interval(), 10);
}

TEST_F(AutoClickWindow, TheButtonAndTheLimitAreTheOptions) {
    const std::pair<const char*, ButtonAction> buttons[] = {
        {"0", ButtonAction::PrimaryClick},
        {"1", ButtonAction::SecondaryClick},
        {"2", ButtonAction::MiddleClick},
        {"9", ButtonAction::MiddleClick},
    };
    for (const auto& [stored, action] : buttons) {
        settings.stored = {{"ACBUTTON", stored}, {"ACLIMIT", "5"}};
        MainWindow w{platform, settings, tb, enginePlatform};
        ASSERT_TRUE(w.Load());
        EXPECT_EQ(w.AutoClickButton(), action) << stored;
        EXPECT_EQ(w.AutoClickLimit(), 5);
    }
}

struct BoxCase {
    const char* name;
    int16_t before;
    BoxChange change;
    int16_t after;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxFromOutside : public MainWindowTest, public ::testing::WithParamInterface<BoxCase> {};

// As a click on the box: saved, and the channel's timer follows.
TEST_P(BoxFromOutside, SetsTheBoxAsAClickWould) {
    const BoxCase& c = GetParam();
    settings.stored = {{"CHK1", std::to_string(c.before)}};
    Start();
    window.ChangeBox(1, c.change);
    EXPECT_EQ(window.chkEnable[1].Value(), c.after);
    EXPECT_EQ(window.TimZOR[1].Enabled(), c.after == 1);
    if (c.before != c.after)
        EXPECT_EQ(settings.writes, (Writes{{"CHK1", std::to_string(c.after)}}));
    else
        EXPECT_TRUE(settings.writes.empty());
}

using B = BoxChange;
INSTANTIATE_TEST_SUITE_P(
    Changes, BoxFromOutside,
    ::testing::Values(BoxCase{"OnFromOff", 0, B::On, 1}, BoxCase{"OnWhenOn", 1, B::On, 1},
                      BoxCase{"OffFromOn", 1, B::Off, 0}, BoxCase{"OffWhenOff", 0, B::Off, 0},
                      BoxCase{"ToggleOff", 0, B::Toggle, 1}, BoxCase{"ToggleOn", 1, B::Toggle, 0},
                      BoxCase{"ToggleGreyed", 2, B::Toggle, 1}),
    CaseName);

} // namespace
} // namespace zelvaro::test
