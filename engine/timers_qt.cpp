#include "engine/timers_qt.h"

#include <utility>

namespace zelvaro {

QtTimers::QtTimers(Tick tick) : tick_(std::move(tick)) {
    for (int16_t i = 0; i < kCount; ++i) {
        QTimer& timer = timers_[static_cast<std::size_t>(i)];
        // A coarse timer may fire 5 % late; the accelerator's 20 ms would drift.
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this, i] { OnTimer(i); });
    }
}

void QtTimers::SetEnabled(int16_t index, bool enabled, uint32_t intervalMs) {
    if (!Valid(index) || Enabled(index) == enabled) return;
    QTimer& timer = timers_[static_cast<std::size_t>(index)];
    if (enabled)
        timer.start(static_cast<int>(intervalMs));
    else
        timer.stop();
    gate_.SetRunning(index, enabled);
}

void QtTimers::SetInterval(int16_t index, uint32_t intervalMs) {
    if (!Enabled(index) || Interval(index) == intervalMs) return;
    // Restarts the period from now.
    timers_[static_cast<std::size_t>(index)].setInterval(static_cast<int>(intervalMs));
}

bool QtTimers::Enabled(int16_t index) const {
    return Valid(index) && timers_[static_cast<std::size_t>(index)].isActive();
}

uint32_t QtTimers::Interval(int16_t index) const {
    return Enabled(index)
               ? static_cast<uint32_t>(timers_[static_cast<std::size_t>(index)].interval())
               : 0;
}

void QtTimers::DisableAll() {
    for (int16_t i = 0; i < kCount; ++i)
        SetEnabled(i, false, 0);
}

void QtTimers::OnTimer(int16_t index) {
    static_cast<void>(gate_.Pass(index, tick_));
}

} // namespace zelvaro
