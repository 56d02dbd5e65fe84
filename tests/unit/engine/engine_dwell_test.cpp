#include "unit/engine/engine_world.h"
#include "unit/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace zelvaro::test {
namespace {

constexpr Point kSpot{300, 300};
constexpr Point kAway{400, 400};

class DwellTest : public EngineTest {
protected:
    // Runs still ticks at kSpot (after one that stores it) and gives the
    // number of the still tick that clicked, or 0. The user moves away as
    // soon as the engine pumps after a click.
    int StillTickThatClicks(int ticks) {
        world.onPump = [this] { world.cursor.push_back(kAway); };
        Tick(1, kSpot);
        for (int i = 1; i <= ticks; ++i) {
            world.calls.clear();
            Tick(1, kSpot);
            if (Clicks() > 0) {
                return i;
            }
        }
        return 0;
    }
    long Clicks() const { return std::count(world.calls.begin(), world.calls.end(), "Click"); }
    void StillTicks(int n) {
        for (int i = 0; i < n; ++i) {
            Tick(1, kSpot);
        }
    }
};

struct CountCase {
    const char* name;
    int32_t delay;
    int clickingTick; // 0: never clicks
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

class DwellCounting : public DwellTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(DwellCounting, ClicksOnlyWhenTheCountMatchesTheDelayExactly) {
    world.delay = GetParam().delay;
    EXPECT_EQ(StillTickThatClicks(40), GetParam().clickingTick);
    if (GetParam().clickingTick == 0) {
        EXPECT_EQ(engine.State().StillTime, 40 * 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, DwellCounting,
                         ::testing::Values(CountCase{"Default750AtTheFifteenth", 750, 15},
                                           CountCase{"Delay50AtTheFirst", 50, 1},
                                           CountCase{"Delay1000AtTheTwentieth", 1000, 20},
                                           CountCase{"Delay30Never", 30, 0},
                                           CountCase{"Delay775Never", 775, 0}),
                         CaseName);

TEST_F(DwellTest, AStartingCursorAtOriginCountsAsStill) {
    world.delay = 50;
    world.onPump = [this] { world.cursor.push_back(kAway); };
    Tick(1, {0, 1});
    EXPECT_EQ(Clicks(), 0);
    MouseEngine fresh{world, world};
    world.cursor.push_back({0, 0});
    fresh.Timer(1);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(DwellTest, ChangingTheDelayKeepsTheCount) {
    world.delay = 775;
    Tick(1, kSpot);
    StillTicks(16);
    ASSERT_EQ(engine.State().StillTime, 800);
    world.delay = 850;
    world.onPump = [this] { world.cursor.push_back(kAway); };
    world.calls.clear();
    Tick(1, kSpot);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(DwellTest, OneMovedPixelOnEitherAxisResetsTheCount) {
    for (Point moved : {Point{301, 300}, Point{300, 299}}) {
        Tick(1, kSpot);
        StillTicks(3);
        ASSERT_EQ(engine.State().StillTime, 150);
        Tick(1, moved);
        EXPECT_EQ(engine.State().StillTime, 0) << moved.x << "," << moved.y;
    }
}

class DwellWithoutDelay : public DwellTest,
                          public ::testing::WithParamInterface<std::optional<int32_t>> {};

// Neither counts nor resets: the tick only reads and stores the cursor.
TEST_P(DwellWithoutDelay, KeepsStillTimeAsItIs) {
    world.delay = 775;
    Tick(1, kSpot);
    StillTicks(2);
    world.delay = GetParam();
    world.calls.clear();
    Tick(1, kSpot);
    Tick(1, kAway);
    EXPECT_EQ(engine.State().StillTime, 100);
    EXPECT_EQ(world.calls, (std::vector<std::string>{"GetCursorPos", "GetCursorPos"}));
    EXPECT_EQ(engine.State().LastX, kAway.x);
}

INSTANTIATE_TEST_SUITE_P(Delays, DwellWithoutDelay,
                         ::testing::Values(std::optional<int32_t>{0}, std::optional<int32_t>{-50},
                                           std::optional<int32_t>{std::nullopt}));

struct ClickCase {
    const char* name;
    int16_t doubleClick;
    std::vector<std::string> calls;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class DwellClickSequence : public DwellTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DwellClickSequence, ClicksOnceOrTwiceWithTwoMillisecondsBetween) {
    world.delay = 50;
    world.doubleClick = GetParam().doubleClick;
    Store(kSpot);
    world.cursor = {kSpot, kAway};
    engine.Timer(1);
    EXPECT_EQ(world.calls, GetParam().calls);
}

const std::vector<std::string> kSingle{"GetCursorPos", "Click", "Pump", "GetCursorPos",
                                       "Wait(200)"};
const std::vector<std::string> kDouble{
    "GetCursorPos", "Click", "Sleep(2)", "Click", "Pump", "GetCursorPos", "Wait(200)",
};

INSTANTIATE_TEST_SUITE_P(Boxes, DwellClickSequence,
                         ::testing::Values(ClickCase{"Cleared", 0, kSingle},
                                           ClickCase{"Selected", 1, kDouble},
                                           ClickCase{"Greyed", 2, kDouble}),
                         CaseName);

struct WaitCase {
    const char* name;
    std::vector<Point> reads; // the wait's reads; the last one ends it
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class DwellWait : public DwellTest, public ::testing::WithParamInterface<WaitCase> {};

// Polls every 200 ms, without pumping, until both coordinates differ from
// the stored ones, and stores the position of its last read.
TEST_P(DwellWait, EndsOnlyWhenBothAxesDiffer) {
    const std::vector<Point>& reads = GetParam().reads;
    world.delay = 50;
    Store(kSpot);
    world.cursor.push_back(kSpot);
    world.cursor.insert(world.cursor.end(), reads.begin(), reads.end());
    engine.Timer(1);

    std::vector<std::string> wait(world.calls.begin() + 3, world.calls.end());
    std::vector<std::string> expected;
    for (size_t i = 0; i < reads.size(); ++i) {
        expected.insert(expected.end(), {"GetCursorPos", "Wait(200)"});
    }
    EXPECT_EQ(wait, expected);
    EXPECT_TRUE(world.cursor.empty());
    EXPECT_EQ(engine.State().LastX, reads.back().x);
    EXPECT_EQ(engine.State().LastY, reads.back().y);
    EXPECT_EQ(engine.State().StillTime, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DwellWait,
    ::testing::Values(WaitCase{"FirstPassCanEndIt", {{301, 299}}},
                      WaitCase{"StillThenAway", {{300, 300}, {300, 300}, {420, 380}}},
                      WaitCase{"OneAxisAtATimeDoesNot",
                               {{300, 350}, {350, 300}, {900, 300}, {350, 350}}}),
    CaseName);

struct SaturationCase {
    const char* name;
    int32_t delay;
    int clickingTick;
};

void PrintTo(const SaturationCase& c, std::ostream* os) {
    *os << c.name;
}

class DwellSaturation : public DwellTest, public ::testing::WithParamInterface<SaturationCase> {};

// A long interval reaches the top of the count in a few ticks: the count
// stops there, and a count that had to stop never clicks.
TEST_P(DwellSaturation, CountStopsAtTheTopAndNeverClicksFromThere) {
    world.interval = 1000000000;
    world.delay = GetParam().delay;
    EXPECT_EQ(StillTickThatClicks(5), GetParam().clickingTick);
    if (GetParam().clickingTick == 0) {
        EXPECT_EQ(engine.State().StillTime, std::numeric_limits<int32_t>::max());
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, DwellSaturation,
                         ::testing::Values(SaturationCase{"ReachedBeforeTheTop", 2000000000, 2},
                                           SaturationCase{"AtTheTopNever",
                                                          std::numeric_limits<int32_t>::max(), 0}),
                         CaseName);

// The window answers its messages during the wait, but no tick of any
// channel runs there: the channels see one tick that has not ended.
TEST_F(DwellTest, NoTickOfAnyChannelRunsDuringTheWait) {
    world.delay = 50;
    world.SetPercent(50);
    Store(kSpot);
    world.cursor.insert(world.cursor.end(), {kSpot, kSpot, kSpot, kAway});
    int waits = 0;
    world.onWait = [&] {
        ++waits;
        const std::size_t callsBefore = world.calls.size();
        const EngineState before = engine.State();
        // A tick that ran would at least read the cursor.
        for (int16_t index = 0; index < 4; ++index)
            engine.Timer(index);
        EXPECT_EQ(world.calls.size(), callsBefore);
        EXPECT_EQ(engine.State().StillTime, before.StillTime);
        EXPECT_EQ(engine.State().LastX, before.LastX);
        EXPECT_EQ(engine.State().LastY, before.LastY);
    };
    engine.Timer(1);

    EXPECT_EQ(waits, 3);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(engine.State().LastX, kAway.x);
    EXPECT_EQ(engine.State().StillTime, 0);

    // Once the wait is over, ticks run again.
    world.onWait = nullptr;
    world.calls.clear();
    Tick(2, {500, 500});
    EXPECT_EQ(engine.State().LastX, 500);
}

// A window that goes away (or a program asked to end) ends the wait at once,
// with the pointer still where it was clicked.
TEST_F(DwellTest, TheWaitEndsWhenTheWindowGoesAway) {
    world.delay = 50;
    Store(kSpot);
    world.cursor.insert(world.cursor.end(), {kSpot, kSpot});
    world.waitGoesOn = false;
    engine.Timer(1);

    EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), "Wait(200)"), 1);
    EXPECT_TRUE(world.cursor.empty());
    EXPECT_EQ(engine.State().LastX, kSpot.x);
    EXPECT_EQ(engine.State().LastY, kSpot.y);
    EXPECT_EQ(engine.State().StillTime, 0);
}

} // namespace
} // namespace zelvaro::test
