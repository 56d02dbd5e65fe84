/*
 * Runs channel 3 of the engine through scripted key answers and checks the calls, their order and
 * the on or off state after a tick. A press flips the state. A tick that begins with it on clicks
 * first and asks for the key between its two pauses, so the press that turns it off still comes
 * after one last click.
 */
#include "unit/engine/engine_world.h"
#include "unit/support/case_name.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

constexpr int16_t kOn = -1;

struct AutoCase {
    const char* name;
    int16_t before;
    bool pressed;
    std::vector<std::string> calls;
    int16_t after;
};

void PrintTo(const AutoCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoClickStates : public EngineTest, public ::testing::WithParamInterface<AutoCase> {
protected:
    void SetUp() override {
        // Turns auto-click on through a real press, then clears the calls so that the test sees
        // only its own tick.
        if (GetParam().before != 0) {
            world.keys = {true};
            Tick(3, {1, 1});
            ASSERT_EQ(engine.State().AutoClickOn, kOn);
            world.calls.clear();
        }
    }
};

TEST_P(AutoClickStates, APressTogglesAndClicksComeOnlyWhileOn) {
    const AutoCase& c = GetParam();
    world.keys = {c.pressed};
    Tick(3, {20, 30});
    EXPECT_EQ(world.calls, c.calls);
    EXPECT_EQ(engine.State().AutoClickOn, c.after);
    EXPECT_TRUE(world.keys.empty());
    EXPECT_EQ(engine.State().LastX, 20);
}

const std::string kKey = "KeyPressed(key)";
const std::vector<std::string> kOff{"GetCursorPos", kKey, "Pump"};
const std::vector<std::string> kClick{"GetCursorPos", "Click",    "Sleep(5)",
                                      kKey,           "Sleep(5)", "Pump"};

// The tick that turns auto-click on makes no click and pumps once, with no
// wait for the key to come up.
const AutoCase kAutoCases[] = {
    {"OffWithoutAPressPumpsOnce", 0, false, kOff, 0},
    {"OffWithAPressTurnsOnWithoutAClick", 0, true, kOff, kOn},
    {"OnWithoutAPressClicks", kOn, false, kClick, kOn},
    {"OnWithAPressClicksThenTurnsOff", kOn, true, kClick, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, AutoClickStates, ::testing::ValuesIn(kAutoCases), CaseName);

// The press that turned auto-click off is used up: the next tick stays off.
TEST_F(EngineTest, ThePressThatTurnsOffIsUsedUp) {
    world.keys = {true};
    Tick(3, {1, 1});
    world.keys = {true};
    Tick(3, {1, 1});
    ASSERT_EQ(engine.State().AutoClickOn, 0);
    world.calls.clear();
    Tick(3, {1, 1});
    EXPECT_EQ(engine.State().AutoClickOn, 0);
    EXPECT_EQ(world.Actions(), (std::vector<std::string>{"Pump"}));
}

// Other channels' ticks leave the auto-click state alone.
TEST_F(EngineTest, OnlyChannelThreeChangesAutoClick) {
    world.keys = {true};
    Tick(3, {1, 1});
    world.keys = {true, true, true, true};
    world.delay = 50;
    // Three ticks take four reads: with a delay of 50, channel 1 clicks after one still tick, and
    // its wait takes 9,9, which differs on both axes and ends it.
    world.cursor = {{1, 1}, {1, 1}, {9, 9}, {1, 1}};
    for (int16_t index : {0, 1, 2}) {
        engine.Timer(index);
    }
    ASSERT_TRUE(world.cursor.empty());
    EXPECT_EQ(engine.State().AutoClickOn, kOn);
    // All four presses are still queued, so none of these ticks asked for the key.
    EXPECT_EQ(world.keys.size(), 4u);
}

} // namespace
} // namespace zelvaro::test
