// Cost of one tick of each channel of the mouse engine on a platform that
// does nothing but hand out cursor positions and key states.
#include "app/engine.h"

#include <benchmark/benchmark.h>

namespace {

using zelvaro::EngineParams;
using zelvaro::EnginePlatform;
using zelvaro::MouseEngine;
using zelvaro::POINT;

// The cursor flips between two places every `period` reads (0: it stays).
class TrivialWorld : public EnginePlatform, public EngineParams {
public:
    int32_t period = 1;
    int64_t buttonEvents = 0;
    int64_t pushes = 0;
    int32_t presses = 0; // queries still to report F10 pressed
    int64_t reads = 0;
    std::optional<int32_t> delay = 775;
    int16_t doubleClick = 0;

    void GetCursorPos(POINT& point) override {
        ++reads;
        const int32_t step = period > 0 ? static_cast<int32_t>((reads - 1) / period % 2) * 40 : 0;
        point = {300 + step, 300 + step};
    }
    void SetCursorPos(int32_t, int32_t) override { ++pushes; }
    void mouse_event(uint32_t, uint32_t, uint32_t, uint32_t, uintptr_t) override { ++buttonEvents; }
    void Sleep(uint32_t) override {}
    int16_t GetAsyncKeyState(int32_t) override {
        if (presses > 0) {
            --presses;
            return 1;
        }
        return 0;
    }
    void PumpMessages() override {}

    float ACC() const override { return 0.5f; }
    std::optional<int32_t> ACC2() const override { return delay; }
    int16_t DoubleClickValue() const override { return doubleClick; }
    int32_t DwellInterval() const override { return 50; }
};

void RunTicks(benchmark::State& state, TrivialWorld& world, int16_t index) {
    MouseEngine engine(world, world);
    if (index == 3) {
        // A first tick with F10 tapped turns auto-click on when asked to.
        engine.Timer(3);
    }
    for (auto _ : state) {
        engine.Timer(index);
    }
    benchmark::DoNotOptimize(engine.State());
    const auto ticks = static_cast<double>(state.iterations());
    state.counters["button_events_per_tick"] = static_cast<double>(world.buttonEvents) / ticks;
    state.counters["pushes_per_tick"] = static_cast<double>(world.pushes) / ticks;
}

// Moves of 40 to the lower right and back: every other tick pushes.
void BM_Channel0Push(benchmark::State& state) {
    TrivialWorld world;
    RunTicks(state, world, 0);
}

// Still ticks under a delay that never matches: counting only.
void BM_Channel1Counting(benchmark::State& state) {
    TrivialWorld world;
    world.period = 0;
    RunTicks(state, world, 1);
}

// A move at every tick: every tick resets the count.
void BM_Channel1Moved(benchmark::State& state) {
    TrivialWorld world;
    RunTicks(state, world, 1);
}

// Delay 50 and a cursor that moves between each wait's read and the next
// tick's: every tick clicks (once, or twice) and its wait ends at once.
void BM_Channel1Clicking(benchmark::State& state) {
    TrivialWorld world;
    world.period = 2;
    world.delay = 50;
    world.doubleClick = static_cast<int16_t>(state.range(0));
    RunTicks(state, world, 1);
}

void BM_Channel2(benchmark::State& state) {
    TrivialWorld world;
    RunTicks(state, world, 2);
}

void BM_Channel3Clicking(benchmark::State& state) {
    TrivialWorld world;
    world.presses = 1;
    RunTicks(state, world, 3);
}

void BM_Channel3Off(benchmark::State& state) {
    TrivialWorld world;
    RunTicks(state, world, 3);
}

BENCHMARK(BM_Channel0Push);
BENCHMARK(BM_Channel1Counting);
BENCHMARK(BM_Channel1Moved);
BENCHMARK(BM_Channel1Clicking)->Arg(0)->Arg(1);
BENCHMARK(BM_Channel2);
BENCHMARK(BM_Channel3Clicking);
BENCHMARK(BM_Channel3Off);

} // namespace
