// Which ticks of the four periodic timers run. A tick posted before its
// timer was stopped is stale and is dropped. A message pump inside a tick
// also hands out that same timer's next tick: running it nested would, for
// instance, let a held F10 toggle auto-click back and forth, so it is dropped
// too and the next interval brings a fresh one. Another timer's tick nests.
#pragma once

#include <cstdint>
#include <functional>

namespace zelvaro {

class TimerGate {
public:
    using Tick = std::function<void(int16_t index)>;
    static constexpr int16_t kCount = 4;

    // All four start stopped; an index outside 0..3 is ignored.
    void SetRunning(int16_t index, bool running);
    bool Running(int16_t index) const;

    // Runs tick(index) unless the tick is stale or nested in its own timer's
    // tick; true when it ran.
    bool Pass(int16_t index, const Tick& tick);

private:
    static bool Valid(int16_t index) { return index >= 0 && index < kCount; }

    bool running_[kCount] = {};
    bool inTick_[kCount] = {};
};

} // namespace zelvaro
