#include "unit/app/case_name.h"
#include "unit/app/engine_world.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

constexpr int16_t kOn = -1;

struct AutoCase {
    const char* name;
    int16_t before;
    std::vector<int16_t> keys;
    Point at;
    std::vector<std::string> calls;
    int16_t after;
};

void PrintTo(const AutoCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoClickStates : public EngineTest, public ::testing::WithParamInterface<AutoCase> {
protected:
    void SetUp() override {
        if (GetParam().before != 0) {
            world.keys = {1};
            Tick(3, {1, 1});
            ASSERT_EQ(engine.State().AutoClickOn, kOn);
            world.calls.clear();
        }
    }
};

TEST_P(AutoClickStates, F10TogglesAndClicksComeOnlyWhileOn) {
    const AutoCase& c = GetParam();
    world.keys.assign(c.keys.begin(), c.keys.end());
    Tick(3, c.at);
    EXPECT_EQ(world.calls, c.calls);
    EXPECT_EQ(engine.State().AutoClickOn, c.after);
    EXPECT_TRUE(world.keys.empty());
    EXPECT_EQ(engine.State().LastX, c.at.x);
}

const std::string kKey = "GetAsyncKeyState(F10)";
const std::vector<std::string> kClickAt20_30{
    "GetCursorPos", "mouse_event(down,20,30,1,0)",
    "Sleep(5)",     "mouse_event(up,20,30,1,0)",
    kKey,           "Sleep(5)",
    "Pump",
};

const AutoCase kAutoCases[] = {
    {"OffWithoutF10PumpsOnce", 0, {0, 0}, {20, 30}, {"GetCursorPos", kKey, kKey, "Pump"}, 0},
    {"OffWithF10TapTurnsOn", 0, {1, 0}, {20, 30}, {"GetCursorPos", kKey, kKey, "Pump"}, kOn},
    {"OffWithF10HeldPumpsUntilReleased",
     0,
     {-32768, -32768, -32767, 1, 0},
     {20, 30},
     {"GetCursorPos", kKey, kKey, "Pump", kKey, "Pump", kKey, "Pump", kKey, "Pump"},
     kOn},
    {"OffHeldAtTheLoopOnly",
     0,
     {0, 1, 0},
     {20, 30},
     {"GetCursorPos", kKey, kKey, "Pump", kKey, "Pump"},
     0},
    {"OnWithoutF10Clicks", kOn, {0}, {20, 30}, kClickAt20_30, kOn},
    {"OnWithF10ClicksThenTurnsOff", kOn, {1}, {20, 30}, kClickAt20_30, 0},
    {"OnWithF10DownNowTurnsOff", kOn, {-32768}, {20, 30}, kClickAt20_30, 0},
    {"OnLeftOfThePrimaryScreen",
     kOn,
     {0},
     {-5, 7},
     {"GetCursorPos", "mouse_event(down,4294967291,7,1,0)", "Sleep(5)",
      "mouse_event(up,4294967291,7,1,0)", kKey, "Sleep(5)", "Pump"},
     kOn},
};

INSTANTIATE_TEST_SUITE_P(Cases, AutoClickStates, ::testing::ValuesIn(kAutoCases), CaseName);

// The key still reported at the tick after the one that turned auto-click
// off turns it on again, and that tick waits for the release.
TEST_F(EngineTest, F10StillHeldAfterTurningOffTurnsOnAgain) {
    world.keys = {1};
    Tick(3, {1, 1});
    world.keys = {1};
    Tick(3, {1, 1});
    ASSERT_EQ(engine.State().AutoClickOn, 0);
    world.calls.clear();
    world.keys = {1, 1, 0};
    Tick(3, {1, 1});
    EXPECT_EQ(engine.State().AutoClickOn, kOn);
    EXPECT_EQ(world.Actions(), (std::vector<std::string>{"Pump", "Pump"}));
}

// Other channels' ticks leave the auto-click state alone.
TEST_F(EngineTest, OnlyChannelThreeChangesAutoClick) {
    world.keys = {1};
    Tick(3, {1, 1});
    world.keys = {1, 1, 1, 1};
    world.delay = 50;
    world.cursor = {{1, 1}, {1, 1}, {9, 9}, {1, 1}};
    for (int16_t index : {0, 1, 2}) {
        engine.Timer(index);
    }
    ASSERT_TRUE(world.cursor.empty());
    EXPECT_EQ(engine.State().AutoClickOn, kOn);
    EXPECT_EQ(world.keys.size(), 4u);
}

} // namespace
} // namespace zelvaro::test
