// Auto-click as the More page tunes it: the button each click presses, a
// stop after a number of clicks, and the interval drawn within a spread.
#include "engine/autoclick_interval.h"
#include "unit/engine/engine_world.h"
#include "unit/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

namespace zelvaro::test {
namespace {

struct ButtonCase {
    const char* name;
    ButtonAction button;
    const char* click;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoClickButtons : public EngineTest, public ::testing::WithParamInterface<ButtonCase> {};

// Every click of a run is the chosen button's, as one input.
TEST_P(AutoClickButtons, EachClickIsTheChosenButton) {
    world.button = GetParam().button;
    world.keys = {true};
    Tick(3, {5, 5});
    world.calls.clear();
    for (int i = 0; i < 3; ++i)
        Tick(3, {5, 5});
    const std::string click = GetParam().click;
    EXPECT_EQ(world.Actions(), (std::vector<std::string>{click, "Sleep(5)", "Sleep(5)", "Pump",
                                                         click, "Sleep(5)", "Sleep(5)", "Pump",
                                                         click, "Sleep(5)", "Sleep(5)", "Pump"}));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, AutoClickButtons,
    ::testing::Values(ButtonCase{"Primary", ButtonAction::PrimaryClick, "Click"},
                      ButtonCase{"Secondary", ButtonAction::SecondaryClick, "SecondaryClick"},
                      ButtonCase{"Middle", ButtonAction::MiddleClick, "MiddleClick"}),
    CaseName);

int CountClicks(const ScriptedWorld& world) {
    return static_cast<int>(
        std::count_if(world.clicks.begin(), world.clicks.end(),
                      [](const auto& c) { return c.first != "PrimaryRelease"; }));
}

// A limit of N: the N-th click turns auto-click off, ticks after it click
// nothing, and the next press starts a count of N again.
TEST_F(EngineTest, TheLimitStopsAfterThatManyClicksAndAPressCountsAfresh) {
    for (const int32_t limit : {1, 5}) {
        world.limit = limit;
        world.clicks.clear();
        world.keys = {true};
        Tick(3, {5, 5});
        for (int i = 0; i < limit + 4; ++i)
            Tick(3, {5, 5});
        EXPECT_EQ(CountClicks(world), limit) << "limit " << limit;
        EXPECT_EQ(engine.State().AutoClickOn, 0) << "limit " << limit;
    }
}

// A press before the limit ends the run as it always did, and the count of
// the next run starts from nothing, not from where that one stopped.
TEST_F(EngineTest, APressBeforeTheLimitStopsAndTheNextRunCountsFromNothing) {
    world.limit = 4;
    world.keys = {true};
    Tick(3, {5, 5});
    world.keys = {false, true};
    Tick(3, {5, 5});
    Tick(3, {5, 5});
    ASSERT_EQ(CountClicks(world), 2);
    ASSERT_EQ(engine.State().AutoClickOn, 0);
    world.clicks.clear();
    world.keys = {true};
    Tick(3, {5, 5});
    for (int i = 0; i < 8; ++i)
        Tick(3, {5, 5});
    EXPECT_EQ(CountClicks(world), 4);
}

// The tick's two pauses stay 5 ms down to an interval of 25 ms, and below
// it shrink so that the tick never outlasts its interval.
TEST_F(EngineTest, ThePausesFitTheInterval) {
    const std::pair<int32_t, const char*> cases[] = {
        {60000, "Sleep(5)"}, {50, "Sleep(5)"}, {25, "Sleep(5)"},
        {20, "Sleep(4)"},    {10, "Sleep(2)"}, {3, "Sleep(1)"},
    };
    world.keys = {true};
    Tick(3, {5, 5});
    for (const auto& [interval, pause] : cases) {
        world.autoInterval = interval;
        world.calls.clear();
        Tick(3, {5, 5});
        EXPECT_EQ(world.Actions(), (std::vector<std::string>{"Click", pause, pause, "Pump"}))
            << interval;
    }
}

// No limit: clicks go on.
TEST_F(EngineTest, NoLimitNeverStops) {
    world.keys = {true};
    Tick(3, {5, 5});
    for (int i = 0; i < 200; ++i)
        Tick(3, {5, 5});
    EXPECT_EQ(CountClicks(world), 200);
    EXPECT_EQ(engine.State().AutoClickOn, -1);
}

// Numbers handed out in turn from a script.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<uint32_t> numbers) : numbers_(std::move(numbers)) {}
    uint32_t Next() override {
        ++drawn;
        const uint32_t n = numbers_[next_ % numbers_.size()];
        ++next_;
        return n;
    }
    int drawn = 0;

private:
    std::vector<uint32_t> numbers_;
    std::size_t next_ = 0;
};

struct SpreadCase {
    const char* name;
    int32_t interval;
    int32_t percent;
    int32_t low;
    int32_t high;
};

void PrintTo(const SpreadCase& c, std::ostream* os) {
    *os << c.name;
}

class Spread : public ::testing::TestWithParam<SpreadCase> {};

// The smallest and largest random numbers give the ends of the span, and
// the system's source keeps every one of 1,000 draws within it and does not
// give the same interval every time.
TEST_P(Spread, DrawsStayWithinTheSpanAndVary) {
    const SpreadCase& c = GetParam();
    ScriptedRandom ends({0u, 0xFFFFFFFFu});
    EXPECT_EQ(DrawAutoClickInterval(c.interval, c.percent, ends), c.low);
    EXPECT_EQ(DrawAutoClickInterval(c.interval, c.percent, ends), c.high);

    SystemRandom random;
    std::set<int32_t> seen;
    for (int i = 0; i < 1000; ++i) {
        const int32_t drawn = DrawAutoClickInterval(c.interval, c.percent, random);
        ASSERT_GE(drawn, c.low);
        ASSERT_LE(drawn, c.high);
        seen.insert(drawn);
    }
    EXPECT_GT(seen.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Spans, Spread,
                         ::testing::Values(SpreadCase{"HundredByTwenty", 100, 20, 80, 120},
                                           SpreadCase{"FiftyByHalf", 50, 50, 25, 75},
                                           SpreadCase{"TenNeverBelowTen", 10, 50, 10, 15},
                                           SpreadCase{"FifteenByHalfHeldAtTen", 15, 50, 10, 22},
                                           SpreadCase{"LongestByHalf", 60000, 50, 30000, 90000}),
                         CaseName);

// Uniform: over many draws each tenth of the span gets about a tenth of them.
TEST(Spread, DrawsFallEvenlyOverTheSpan) {
    std::mt19937 seeded(12345);
    struct Seeded final : RandomSource {
        std::mt19937& engine;
        explicit Seeded(std::mt19937& e) : engine(e) {}
        uint32_t Next() override { return static_cast<uint32_t>(engine()); }
    } random(seeded);
    std::map<int32_t, int> tenths;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i)
        ++tenths[(DrawAutoClickInterval(1000, 50, random) - 500) / 100];
    // 1500 falls in an eleventh bucket of its own, a single value of 1001.
    for (int32_t t = 0; t < 10; ++t) {
        EXPECT_GT(tenths[t], kDraws / 10 * 9 / 10) << "tenth " << t;
        EXPECT_LT(tenths[t], kDraws / 10 * 11 / 10) << "tenth " << t;
    }
}

// Without a spread the interval is the option's, and nothing is drawn.
TEST(Spread, NoSpreadIsTheIntervalItselfAndDrawsNothing) {
    ScriptedRandom random({7u});
    for (const int32_t interval : {10, 50, 100, 60000})
        EXPECT_EQ(DrawAutoClickInterval(interval, 0, random), interval);
    EXPECT_EQ(random.drawn, 0);
}

} // namespace
} // namespace zelvaro::test
