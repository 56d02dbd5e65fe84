// The timer gate: a stopped timer's tick is stale and dropped, a timer's
// tick handed out inside its own tick is dropped, another timer's nests, and
// once a tick has ended (or its timer was stopped and started inside it) the
// next one runs again.
#include "engine/timer_gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvaro::test {
namespace {

class TimerGateTest : public ::testing::Test {
protected:
    // Each tick that runs is logged as "index@depth"; inside, `body` may hand
    // out further ticks as a message pump would.
    TimerGate gate;
    std::vector<std::string> ran;
    std::function<void(int16_t)> body;
    int depth = 0;
    TimerGate::Tick tick = [this](int16_t index) {
        ++depth;
        ran.push_back(std::to_string(index) + "@" + std::to_string(depth));
        if (body) body(index);
        --depth;
    };
};

TEST_F(TimerGateTest, OnlyRunningTimersTickAndStoppedOnesTicksAreStale) {
    for (int16_t i = 0; i < TimerGate::kCount; ++i)
        EXPECT_FALSE(gate.Pass(i, tick)) << "timer " << i << " has not been started";
    gate.SetRunning(2, true);
    EXPECT_TRUE(gate.Pass(2, tick));
    EXPECT_FALSE(gate.Pass(1, tick));
    gate.SetRunning(2, false);
    EXPECT_FALSE(gate.Pass(2, tick)) << "a tick posted before the stop is stale";
    EXPECT_EQ(ran, std::vector<std::string>{"2@1"});
}

TEST_F(TimerGateTest, IndexesOutsideTheFourAreNeverRunning) {
    for (const int16_t index : {int16_t{-1}, int16_t{4}, int16_t{1000}}) {
        gate.SetRunning(index, true);
        EXPECT_FALSE(gate.Running(index)) << index;
        EXPECT_FALSE(gate.Pass(index, tick)) << index;
    }
    for (int16_t i = 0; i < TimerGate::kCount; ++i)
        EXPECT_FALSE(gate.Running(i)) << "an index outside reached timer " << i;
    EXPECT_TRUE(ran.empty());
}

TEST_F(TimerGateTest, OwnTickInsideATickIsDroppedAnothersNests) {
    gate.SetRunning(0, true);
    gate.SetRunning(3, true);
    std::vector<bool> inner;
    body = [&](int16_t index) {
        if (index != 3 || depth > 1) return; // a pump hands out one tick of each
        inner.push_back(gate.Pass(3, tick)); // its own next tick, from a pump
        inner.push_back(gate.Pass(0, tick)); // the accelerator's, from the same pump
    };
    EXPECT_TRUE(gate.Pass(3, tick));
    EXPECT_EQ(inner, (std::vector<bool>{false, true}));
    EXPECT_EQ(ran, (std::vector<std::string>{"3@1", "0@2"}));

    // Once the tick has ended, the timer ticks again.
    body = nullptr;
    EXPECT_TRUE(gate.Pass(3, tick));
    EXPECT_EQ(ran.back(), "3@1");
}

TEST_F(TimerGateTest, ATimerRestartedInsideItsOwnTickStillDoesNotNest) {
    gate.SetRunning(1, true);
    bool nested = true;
    body = [&](int16_t) {
        if (depth > 1) return;
        gate.SetRunning(1, false);
        gate.SetRunning(1, true);
        nested = gate.Pass(1, tick);
    };
    EXPECT_TRUE(gate.Pass(1, tick));
    EXPECT_FALSE(nested);
    EXPECT_EQ(ran, std::vector<std::string>{"1@1"});
}

// A tick may stop its own timer (F10 switching auto-click off, the window
// closing in a pump): it runs to its end, and its timer's later ticks are stale.
TEST_F(TimerGateTest, ATickThatStopsItsTimerEndsAndLeavesLaterTicksStale) {
    gate.SetRunning(3, true);
    body = [&](int16_t) { gate.SetRunning(3, false); };
    EXPECT_TRUE(gate.Pass(3, tick));
    body = nullptr;
    EXPECT_FALSE(gate.Pass(3, tick));
    gate.SetRunning(3, true);
    EXPECT_TRUE(gate.Pass(3, tick));
    EXPECT_EQ(ran, (std::vector<std::string>{"3@1", "3@1"}));
}

TEST_F(TimerGateTest, NoTickCallableRunsNothing) {
    gate.SetRunning(0, true);
    EXPECT_FALSE(gate.Pass(0, TimerGate::Tick{}));
    EXPECT_TRUE(gate.Pass(0, tick)) << "a missing callable must not leave the timer marked busy";
}

} // namespace
} // namespace zelvaro::test
