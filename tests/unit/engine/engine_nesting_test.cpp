#include "unit/engine/engine_world.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

// A tick that pumps stores its own position, whatever ticks nested in its
// pump stored meanwhile.
TEST_F(EngineTest, OuterTickStoresItsOwnPositionAfterNestedTicks) {
    for (int16_t nested : {0, 1, 2, 3}) {
        world.delay = 775;
        world.onPump = [&] {
            world.onPump = nullptr;
            Tick(nested, {500, 600});
            EXPECT_EQ(engine.State().LastX, 500);
            EXPECT_EQ(engine.State().LastY, 600);
        };
        Tick(3, {200, 210});
        EXPECT_EQ(engine.State().LastX, 200) << "nested channel " << nested;
        EXPECT_EQ(engine.State().LastY, 210) << "nested channel " << nested;
    }
}

// The tick that turns auto-click on pumps once, however long F10 is held;
// a tick nested there stores its position, and the accelerator sees it.
TEST_F(EngineTest, TheTickThatTurnsAutoClickOnPumpsOnce) {
    world.SetPercent(50);
    Store({100, 100});
    world.keys = {true, true, true};
    world.onPump = [&] { Tick(0, {110, 100}); };
    Tick(3, {100, 100});
    world.onPump = nullptr;
    Tick(0, {120, 100});
    EXPECT_EQ(world.Actions(),
              (std::vector<std::string>{"Pump", "SetCursorPos(115,100)", "SetCursorPos(130,100)"}));
    EXPECT_EQ(engine.State().AutoClickOn, -1);
}

// The dwell wait compares with the position that the ticks nested in its
// pump stored, not with the one its own tick read.
TEST_F(EngineTest, DwellWaitComparesWithWhatNestedTicksStored) {
    world.delay = 50;
    Store({300, 300});
    world.onPump = [&] { engine.Timer(2); };
    world.cursor = {{300, 300}};
    world.cursor.push_back({500, 500}); // read by the nested tick
    world.cursor.push_back({500, 600}); // x as stored: the wait goes on
    world.cursor.push_back({600, 600});
    engine.Timer(1);
    EXPECT_TRUE(world.cursor.empty());
    EXPECT_EQ(engine.State().LastX, 600);
    EXPECT_EQ(engine.State().LastY, 600);
}

class OtherIndexes : public EngineTest, public ::testing::WithParamInterface<int16_t> {};

// Channel 2, and any index no timer has, only read and store the position.
TEST_P(OtherIndexes, OnlyReadAndStore) {
    world.SetPercent(50);
    world.delay = 50;
    world.keys = {true, true};
    Store({100, 100});
    Tick(GetParam(), {100, 100});
    Tick(GetParam(), {300, 400});
    EXPECT_EQ(world.calls, (std::vector<std::string>{"GetCursorPos", "GetCursorPos"}));
    const EngineState s = engine.State();
    EXPECT_EQ(s.LastX, 300);
    EXPECT_EQ(s.LastY, 400);
    EXPECT_EQ(s.StillTime, 0);
    EXPECT_EQ(s.AutoClickOn, 0);
}

INSTANTIATE_TEST_SUITE_P(Indexes, OtherIndexes, ::testing::Values(2, 4, -1, 32767));

} // namespace
} // namespace zelvaro::test
