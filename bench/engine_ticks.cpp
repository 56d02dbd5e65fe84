// Cost of one tick of each channel of the mouse engine on a platform that
// does nothing but hand out cursor positions and key states.
#include "engine/engine.h"

#include <benchmark/benchmark.h>

namespace {

using zelvaro::ButtonAction;
using zelvaro::EngineParams;
using zelvaro::EnginePlatform;
using zelvaro::Key;
using zelvaro::MouseEngine;
using zelvaro::Point;

// The cursor flips between two places every `period` reads (0: it stays).
class TrivialWorld : public EnginePlatform, public EngineParams {
public:
    int32_t period = 1;
    int64_t clicks = 0;
    int64_t pushes = 0;
    int32_t presses = 0; // queries still to report an F10 press
    int64_t reads = 0;
    std::optional<int32_t> delay = 775;
    int16_t doubleClick = 0;

    bool GetCursorPos(Point& point) override {
        ++reads;
        const int32_t step = period > 0 ? static_cast<int32_t>((reads - 1) / period % 2) * 40 : 0;
        point = {300 + step, 300 + step};
        return true;
    }
    void SetCursorPos(int32_t, int32_t) override { ++pushes; }
    void Click(ButtonAction) override { ++clicks; }
    void Sleep(uint32_t) override {}
    bool WaitHandlingMessages(uint32_t) override { return true; }
    bool KeyPressed(Key) override {
        if (presses > 0) {
            --presses;
            return true;
        }
        return false;
    }
    void PumpMessages() override {}

    float ACC() const override { return 0.5f; }
    std::optional<int32_t> ACC2() const override { return delay; }
    int16_t DoubleClickValue() const override { return doubleClick; }
    int32_t DwellInterval() const override { return 50; }
};

struct TickCase {
    const char* name;
    int16_t index;
    int32_t period;
    std::optional<int32_t> delay;
    int16_t doubleClick;
    int32_t presses; // F10 taps for a first tick of channel 3 to turn it on
};

const TickCase kCases[] = {
    // Moves of 40 to the lower right and back: every other tick pushes.
    {"Channel0/Push", 0, 1, 775, 0, 0},
    // Still ticks under a delay that never matches: counting only.
    {"Channel1/Counting", 1, 0, 775, 0, 0},
    // A move at every tick: every tick resets the count.
    {"Channel1/Moved", 1, 1, 775, 0, 0},
    // The cursor moves between each wait's read and the next tick's read,
    // so every tick clicks and its wait ends after one pass.
    {"Channel1/Click", 1, 2, 50, 0, 0},
    {"Channel1/DoubleClick", 1, 2, 50, 1, 0},
    {"Channel2", 2, 1, 775, 0, 0},
    {"Channel3/Off", 3, 1, 775, 0, 0},
    {"Channel3/Clicking", 3, 1, 775, 0, 1},
};

void RunTicks(benchmark::State& state, const TickCase& c) {
    TrivialWorld world;
    world.period = c.period;
    world.delay = c.delay;
    world.doubleClick = c.doubleClick;
    world.presses = c.presses;
    MouseEngine engine(world, world);
    if (c.presses > 0) {
        engine.Timer(c.index);
    }
    for (auto _ : state) {
        engine.Timer(c.index);
    }
    benchmark::DoNotOptimize(engine.State());
    const auto ticks = static_cast<double>(state.iterations());
    state.counters["clicks_per_tick"] = static_cast<double>(world.clicks) / ticks;
    state.counters["pushes_per_tick"] = static_cast<double>(world.pushes) / ticks;
}

const bool kRegistered = [] {
    for (const TickCase& c : kCases) {
        benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) { RunTicks(state, c); });
    }
    return true;
}();

} // namespace
