#include "unit/app/engine_world.h"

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

// While F10 is held every pump can run other channels' ticks; each stores
// the position it read, and the accelerator sees those positions.
TEST_F(EngineTest, TicksNestedInTheF10WaitShareTheStoredPosition) {
    world.SetPercent(50);
    Store({100, 100});
    world.keys = {1, 1, 1, 0};
    int32_t x = 100;
    world.onPump = [&] {
        x += 10;
        Tick(0, {x, 100});
    };
    Tick(3, {100, 100});
    EXPECT_EQ(world.Actions(),
              (std::vector<std::string>{"Pump", "SetCursorPos(115,100)", "Pump",
                                        "SetCursorPos(125,100)", "Pump", "SetCursorPos(135,100)"}));
    EXPECT_EQ(engine.State().AutoClickOn, -1);
    EXPECT_EQ(engine.State().LastX, 100);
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
    world.keys = {1, 1};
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
