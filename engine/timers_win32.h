// TimZOR(0..3): four periodic timers on a window, one timer id per index,
// whose WM_TIMER messages reach one tick callback with the 16-bit index.
#pragma once

#include <windows.h>

#include "engine/timer_gate.h"

#include <cstdint>

namespace zelvaro {

// timeBeginPeriod and timeEndPeriod, or a test's stand-ins that count them.
// Each returns an MMRESULT: 0 when granted.
struct TimerResolutionCalls {
    UINT(WINAPI* begin)(UINT periodMs) = nullptr;
    UINT(WINAPI* end)(UINT periodMs) = nullptr;
};
// The system's, from winmm, which is loaded on the first call: a session in
// which no channel runs never loads it.
TimerResolutionCalls SystemTimerResolutionCalls();

// SetTimer's ticks come on the system tick, 15.625 ms unless some program
// asks for finer: a 20 ms timer would fire about every 31 ms. This asks for
// 1 ms (timeBeginPeriod) and, where Windows 11 lets hidden windows' requests
// lapse, asks to keep it. True when the request was granted.
bool BeginFineTimerResolution(const TimerResolutionCalls& calls = SystemTimerResolutionCalls());
// Gives back one granted request (timeEndPeriod); true when it was taken back.
bool EndFineTimerResolution(const TimerResolutionCalls& calls = SystemTimerResolutionCalls());

class Win32Timers {
public:
    using Tick = TimerGate::Tick;
    static constexpr int16_t kCount = TimerGate::kCount;

    // All four start disabled.
    Win32Timers(HWND window, Tick tick);
    ~Win32Timers();
    Win32Timers(const Win32Timers&) = delete;
    Win32Timers& operator=(const Win32Timers&) = delete;

    // Enabling a running timer leaves its period where it is; an index
    // outside 0..3 is ignored. The interval is the timer control's own, so
    // the window's model stays the one place that holds it.
    void SetEnabled(int16_t index, bool enabled, uint32_t intervalMs);
    // A running timer given another period counts it from now; the same
    // period, or a timer that is not running, is left as it is.
    void SetInterval(int16_t index, uint32_t intervalMs);
    bool Enabled(int16_t index) const;
    // The period a running timer was started with; 0 while it is disabled.
    uint32_t Interval(int16_t index) const;
    // Stops all four; a tick that is running goes on to its end.
    void DisableAll();
    static UINT_PTR TimerId(int16_t index);

    // The window procedure hands every WM_TIMER here; true when the id was
    // one of these timers (the tick then ran, or the gate dropped it).
    bool OnTimer(WPARAM id);

private:
    static bool Valid(int16_t index) { return index >= 0 && index < kCount; }

    HWND window_;
    Tick tick_;
    TimerGate gate_;
    uint32_t intervals_[kCount] = {};
};

} // namespace zelvaro
