#include "engine/timer_gate.h"

namespace zelvaro {

void TimerGate::SetRunning(int16_t index, bool running) {
    if (Valid(index)) running_[index] = running;
}

bool TimerGate::Running(int16_t index) const {
    return Valid(index) && running_[index];
}

bool TimerGate::Pass(int16_t index, const Tick& tick) {
    if (!Running(index) || inTick_[index] || !tick) return false;
    // Cleared on the way out however the tick ends, so the next one may run.
    struct InTick {
        bool& flag;
        explicit InTick(bool& f) : flag(f) { flag = true; }
        ~InTick() { flag = false; }
    } inTick(inTick_[index]);
    tick(index);
    return true;
}

} // namespace zelvaro
