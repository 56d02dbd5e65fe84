/*
 * Drives channel 0 of the engine with scripted cursor positions and compares the calls it makes
 * with the expected ones. A push adds a percentage of the distance moved since the stored
 * position, once the move right or down is more than 5 pixels. A tick stores the position it read,
 * so the next one measures from there; Store sets that starting point for a test.
 */
#include "unit/engine/engine_world.h"
#include "unit/support/case_name.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

struct PushCase {
    const char* name;
    int16_t percent;
    Point last;
    Point read;
    std::optional<Point> pushedTo;
};

void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class AcceleratorPush : public EngineTest, public ::testing::WithParamInterface<PushCase> {};

// One tick reads once, moves at most once, never sleeps nor pumps, and stores
// the position it read before the push.
TEST_P(AcceleratorPush, PushesOnlyPastTheThresholdWithHalvesToEven) {
    const PushCase& c = GetParam();
    world.SetPercent(c.percent);
    Store(c.last);
    Tick(0, c.read);

    std::vector<std::string> expected{"GetCursorPos"};
    if (c.pushedTo) {
        expected.push_back("SetCursorPos(" + std::to_string(c.pushedTo->x) + "," +
                           std::to_string(c.pushedTo->y) + ")");
    }
    EXPECT_EQ(world.calls, expected);
    EXPECT_EQ(engine.State().LastX, c.read.x);
    EXPECT_EQ(engine.State().LastY, c.read.y);
}

// The single-precision rows are exact halves on paper. 10 percent of 25 is 2.5, which would round
// to the even 2, but the float nearest 0.1 lies slightly above it, so the push is 3. 45 percent of
// 30 is 13.5, which would round to 14, but that float lies below and gives 13.
const PushCase kPushCases[] = {
    {"FiveBothWaysIsBelowThreshold", 50, {100, 100}, {105, 105}, std::nullopt},
    {"SixRightPasses", 50, {100, 100}, {106, 100}, Point{109, 100}},
    {"SixDownPasses", 50, {100, 100}, {100, 106}, Point{100, 109}},
    {"SixLeftDoesNot", 50, {100, 100}, {94, 100}, std::nullopt},
    {"SixUpDoesNot", 50, {100, 100}, {100, 94}, std::nullopt},
    {"FastLeftAndUpDoesNot", 50, {500, 500}, {100, 100}, std::nullopt},
    {"StoredXZeroNeverPushes", 50, {0, 100}, {200, 300}, std::nullopt},
    {"StoredYZeroNeverPushes", 50, {100, 0}, {200, 300}, std::nullopt},
    {"FactorZeroNeverPushes", 0, {100, 100}, {200, 200}, std::nullopt},
    {"DownPassesAndLeftIsPushedToo", 50, {110, 200}, {100, 210}, Point{95, 215}},
    {"HalfOf7RoundsUpToEven", 50, {93, 100}, {100, 100}, Point{104, 100}},
    {"HalfOf9RoundsDownToEven", 50, {91, 100}, {100, 100}, Point{104, 100}},
    {"TenPercentSinglePrecisionLiesAbove", 10, {75, 100}, {100, 100}, Point{103, 100}},
    {"FortyFivePercentSinglePrecisionLiesBelow", 45, {70, 100}, {100, 100}, Point{113, 100}},
    {"ThirtyPercentSinglePrecisionLiesAbove", 30, {85, 100}, {100, 100}, Point{105, 100}},
    {"PushBeyondTheRangeStopsAtItsEdge", 50, {1, 1}, {2147483647, 100}, Point{2147483647, 150}},
};

INSTANTIATE_TEST_SUITE_P(Cases, AcceleratorPush, ::testing::ValuesIn(kPushCases), CaseName);

// Without a Store there is no earlier position to measure from, so 300,300 must not pass for a
// long move.
TEST_F(EngineTest, FirstTickAfterStartNeverPushes) {
    world.SetPercent(50);
    Tick(0, {300, 300});
    EXPECT_EQ(world.Actions(), std::vector<std::string>{});
}

// Hand at rest after a push of 40: the pushed distance is seen as movement
// by the next tick, halving until it falls to 5.
TEST_F(EngineTest, PushCarriesOverUntilTheDifferenceIsFive) {
    world.SetPercent(50);
    Store({100, 100});
    for (int32_t x : {140, 160, 170, 175, 175}) {
        Tick(0, {x, 100});
    }
    EXPECT_EQ(world.Actions(), (std::vector<std::string>{
                                   "SetCursorPos(160,100)",
                                   "SetCursorPos(170,100)",
                                   "SetCursorPos(175,100)",
                               }));
}

TEST_F(EngineTest, AnotherChannelsTickEndsTheCarryOver) {
    world.SetPercent(50);
    Store({100, 100});
    Tick(0, {140, 100});
    // Channel 2 stores 160 without pushing, so channel 0 then sees no difference; without this
    // tick it would see 20 and push to 170.
    Tick(2, {160, 100});
    Tick(0, {160, 100});
    EXPECT_EQ(world.Actions(), std::vector<std::string>{"SetCursorPos(160,100)"});
}

} // namespace
} // namespace zelvaro::test
