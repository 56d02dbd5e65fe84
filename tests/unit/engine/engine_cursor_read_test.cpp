// A cursor that cannot be read (another desktop has the input: the lock
// screen, a UAC prompt, Ctrl+Alt+Del) and the first tick after sleep.
#include "unit/engine/engine_world.h"
#include "unit/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zelvaro::test {
namespace {

constexpr Point kUnreadable = ScriptedWorld::kUnreadable;

long Count(const std::vector<std::string>& calls, const std::string& call) {
    return std::count(calls.begin(), calls.end(), call);
}

class AcceleratorAfterAFailedRead : public EngineTest,
                                    public ::testing::WithParamInterface<Point> {};

// At rest at the stored place, the read fails, then the pointer is read far
// away: nothing is pushed, neither from the failed read nor from the good
// one; the move after that is pushed again. A stored point above or left of
// the primary screen would make the failed read's 0,0 look like a move down
// or to the right.
TEST_P(AcceleratorAfterAFailedRead, PushesNothingFromIt) {
    world.SetPercent(50);
    Store(GetParam());
    Tick(0, kUnreadable);
    EXPECT_EQ(engine.State().LastX, 0);
    EXPECT_EQ(engine.State().LastY, 0);
    Tick(0, {1200, 800});
    EXPECT_EQ(world.Actions(), std::vector<std::string>{});
    Tick(0, {1240, 800});
    EXPECT_EQ(world.Actions(), (std::vector<std::string>{"SetCursorPos(1260,800)"}));
}

INSTANTIATE_TEST_SUITE_P(Stored, AcceleratorAfterAFailedRead,
                         ::testing::Values(Point{400, 300}, Point{400, -300}, Point{-400, 300},
                                           Point{-400, -300}));

// The failed read is neither a still tick nor a move; the good read far away
// is a move, and no click comes from either.
TEST_F(EngineTest, DwellCountTakesAFailedReadAsNothing) {
    world.delay = 150;
    Store({300, 300});
    Tick(1, {300, 300});
    ASSERT_EQ(engine.State().StillTime, 50);
    Tick(1, kUnreadable);
    EXPECT_EQ(engine.State().StillTime, 50);
    Tick(1, {1200, 800});
    EXPECT_EQ(engine.State().StillTime, 0);
    Tick(1, {1200, 800});
    EXPECT_EQ(engine.State().StillTime, 50);
    EXPECT_EQ(Count(world.calls, "Click"), 0);
}

// A failed read is no sign that the pointer left the clicked place.
TEST_F(EngineTest, DwellWaitGoesOnOverFailedReads) {
    world.delay = 50;
    Store({300, 300});
    world.cursor = {{300, 300}, kUnreadable, kUnreadable, {420, 380}};
    engine.Timer(1);
    EXPECT_TRUE(world.cursor.empty());
    EXPECT_EQ(Count(world.calls, "Wait(200)"), 3);
    EXPECT_EQ(Count(world.calls, "Click"), 1);
    EXPECT_EQ(engine.State().LastX, 420);
    EXPECT_EQ(engine.State().LastY, 380);
}

struct ResumeCase {
    const char* name;
    int16_t channel;
    Point first; // what the first tick after sleep reads
    Point next;  // what the tick after it reads
};

void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstTickAfterSleep : public EngineTest, public ::testing::WithParamInterface<ResumeCase> {};

// After resume the first tick of any channel only reads and stores the
// cursor, where without sleep it would push, click or toggle; the tick after
// it works as before.
TEST_P(FirstTickAfterSleep, OnlyReadsAndStores) {
    const ResumeCase& c = GetParam();
    world.SetPercent(50);
    world.delay = 50;
    world.keys = {true};
    world.onPump = [this] { world.cursor.push_back({900, 900}); };
    Store({400, 300});
    engine.Resumed();
    Tick(c.channel, c.first);
    EXPECT_EQ(world.calls, std::vector<std::string>{"GetCursorPos"});
    EXPECT_EQ(engine.State().LastX, c.first.x);
    EXPECT_EQ(engine.State().LastY, c.first.y);
    EXPECT_EQ(engine.State().StillTime, 0);
    EXPECT_EQ(engine.State().AutoClickOn, 0);
    world.calls.clear();
    Tick(c.channel, c.next);
    EXPECT_NE(world.Actions(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Channels, FirstTickAfterSleep,
                         ::testing::Values(ResumeCase{"Accelerator", 0, {1200, 800}, {1240, 800}},
                                           ResumeCase{"DwellClick", 1, {400, 300}, {400, 300}},
                                           ResumeCase{"AutoClick", 3, {400, 300}, {400, 300}}),
                         CaseName);

} // namespace
} // namespace zelvaro::test
