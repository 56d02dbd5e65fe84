// TimZOR(0..3) on Qt: four precise timers whose ticks reach one callback with
// the 16-bit index, behind the same gate as on Windows.
#pragma once

#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>

#include "engine/timer_gate.h"

namespace zelvaro {

class QtTimers {
public:
    using Tick = TimerGate::Tick;
    static constexpr int16_t kCount = TimerGate::kCount;

    explicit QtTimers(Tick tick);
    QtTimers(const QtTimers&) = delete;
    QtTimers& operator=(const QtTimers&) = delete;

    // Enabling a running timer leaves its period where it is; an index
    // outside 0..3 is ignored.
    void SetEnabled(int16_t index, bool enabled, uint32_t intervalMs);
    // A running timer given another period counts it from now; the same
    // period, or a timer that is not running, is left as it is.
    void SetInterval(int16_t index, uint32_t intervalMs);
    bool Enabled(int16_t index) const;
    uint32_t Interval(int16_t index) const;
    void DisableAll();
    // One tick of a timer as its QTimer delivers it: a tick of a stopped
    // timer, or one handed out by a pump inside that timer's own running
    // tick, is dropped (nested, a held F10 would toggle back and forth).
    void OnTimer(int16_t index);

private:
    static bool Valid(int16_t index) { return index >= 0 && index < kCount; }

    Tick tick_;
    std::array<QTimer, kCount> timers_;
    TimerGate gate_;
};

} // namespace zelvaro
