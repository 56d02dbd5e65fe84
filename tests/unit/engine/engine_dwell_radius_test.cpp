// The dwell with a radius: a pointer that wanders within it from where the
// rest began still rests, and after a click the wait ends once the pointer
// is beyond it from the click on either axis.
#include "unit/engine/engine_world.h"
#include "unit/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zelvaro::test {
namespace {

constexpr Point kSpot{300, 300};
constexpr Point kAway{400, 400};

Point Offset(Point p, int32_t dx, int32_t dy) {
    return {p.x + dx, p.y + dy};
}

// The pointer around the rest's first point, a different place each tick,
// reaching the amplitude on both axes and both sides.
Point Wander(int tick, int32_t amplitude) {
    static const Point kSteps[] = {{1, 0}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {0, 0}};
    const Point step = kSteps[tick % 6];
    return Offset(kSpot, step.x * amplitude, step.y * amplitude);
}

class RadiusTest : public EngineTest {
protected:
    long Clicks() const { return std::count(world.calls.begin(), world.calls.end(), "Click"); }
};

struct WanderCase {
    const char* name;
    int32_t radius;
    int32_t amplitude;
    int clickingTick; // 0: never clicks
};

void PrintTo(const WanderCase& c, std::ostream* os) {
    *os << c.name;
}

class DwellWander : public RadiusTest, public ::testing::WithParamInterface<WanderCase> {};

// 29 wandering ticks after the one where the rest begins: one delay of 750
// (15 ticks) fits, a second does not, so a rest that clicks clicks once.
// After the click the pointer wanders on within the radius, then leaves.
TEST_P(DwellWander, ClicksOnceAtTheDelayOnlyWhileTheWanderStaysWithin) {
    const WanderCase& c = GetParam();
    world.radius = c.radius;
    // The click comes at the 15th tick's point, where the wait reads first.
    world.onPump = [&] {
        world.cursor.insert(world.cursor.end(), {Wander(15, c.amplitude), kAway});
    };
    Tick(1, kSpot);
    int clickedAt = 0;
    for (int tick = 1; tick <= 29; ++tick) {
        const long before = Clicks();
        Tick(1, Wander(tick, c.amplitude));
        if (Clicks() > before && clickedAt == 0) clickedAt = tick;
    }
    EXPECT_EQ(clickedAt, c.clickingTick);
    EXPECT_EQ(Clicks(), c.clickingTick == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Rests, DwellWander,
                         ::testing::Values(WanderCase{"ThreeWithinFive", 5, 3, 15},
                                           WanderCase{"ThreeWithoutRadius", 0, 3, 0},
                                           WanderCase{"ThreeWithinThree", 3, 3, 15},
                                           WanderCase{"ThreeBeyondTwo", 2, 3, 0},
                                           WanderCase{"SixBeyondFive", 5, 6, 0}),
                         CaseName);

// The rest is measured from where it began, not from the tick before: a
// slow drift of a pixel a tick ends it at the sixth pixel under a radius of
// 5, and the next rest begins there.
TEST_F(RadiusTest, ASlowDriftEndsTheRestOnceBeyondWhereItBegan) {
    world.radius = 5;
    Tick(1, kSpot);
    std::vector<int32_t> counts;
    for (int32_t dx = 1; dx <= 8; ++dx) {
        Tick(1, Offset(kSpot, dx, 0));
        counts.push_back(engine.State().StillTime);
    }
    EXPECT_EQ(counts, (std::vector<int32_t>{50, 100, 150, 200, 250, 0, 50, 100}));
}

// The rest's first point is the pointer after the wait: a new rest there
// counts from it.
TEST_F(RadiusTest, TheRestAfterAClickBeginsWhereTheWaitEnded) {
    world.radius = 5;
    world.delay = 50;
    Tick(1, kSpot);
    world.cursor.push_back(kSpot);
    world.cursor.push_back(kAway);
    engine.Timer(1);
    ASSERT_EQ(Clicks(), 1);
    world.delay = 750;
    Tick(1, Offset(kAway, 5, -5));
    EXPECT_EQ(engine.State().StillTime, 50);
    Tick(1, Offset(kAway, -1, 6));
    EXPECT_EQ(engine.State().StillTime, 0);
}

struct WaitCase {
    const char* name;
    int32_t radius;
    std::vector<Point> reads; // the wait's reads; the last one ends it
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class RadiusWait : public RadiusTest, public ::testing::WithParamInterface<WaitCase> {};

// The click comes at kSpot, where the rest began; the wait polls every
// 200 ms until a read lies beyond the radius from the click on either axis.
TEST_P(RadiusWait, EndsBeyondTheRadiusFromTheClickOnEitherAxis) {
    const WaitCase& c = GetParam();
    world.radius = c.radius;
    world.delay = 50;
    Tick(1, kSpot);
    world.calls.clear();
    world.cursor.push_back(kSpot);
    world.cursor.insert(world.cursor.end(), c.reads.begin(), c.reads.end());
    engine.Timer(1);

    std::vector<std::string> wait(world.calls.begin() + 3, world.calls.end());
    std::vector<std::string> expected;
    for (size_t i = 0; i < c.reads.size(); ++i)
        expected.insert(expected.end(), {"GetCursorPos", "Wait(200)"});
    EXPECT_EQ(wait, expected);
    EXPECT_TRUE(world.cursor.empty());
    EXPECT_EQ(engine.State().LastX, c.reads.back().x);
    EXPECT_EQ(engine.State().LastY, c.reads.back().y);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, RadiusWait,
    ::testing::Values(
        WaitCase{"OneAxisBeyondEndsIt", 5, {{300, 306}}},
        WaitCase{"WithinOnBothAxesGoesOn", 5, {{305, 295}, {295, 305}, {294, 300}}},
        WaitCase{"AnUnreadablePositionGoesOn", 5, {ScriptedWorld::kUnreadable, {300, 310}}},
        WaitCase{"ALargerRadiusWaitsLonger", 20, {{310, 310}, {280, 320}, {279, 300}}},
        // Without a radius both axes must differ, as they always had to.
        WaitCase{"NoRadiusNeedsBothAxes", 0, {{300, 301}, {301, 300}, {301, 301}}}),
    CaseName);

} // namespace
} // namespace zelvaro::test
