// TimZOR(0..3): four periodic timers on a window, one timer id per index,
// whose WM_TIMER messages reach one tick callback with the 16-bit index.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

namespace zelvaro {

// SetTimer's ticks come on the system tick, 15.625 ms unless some program
// asks for finer: a 20 ms timer would fire about every 31 ms. This asks for
// 1 ms (timeBeginPeriod) and, where Windows 11 lets hidden windows' requests
// lapse, asks to keep it. True when the request was granted.
bool BeginFineTimerResolution();
// Gives back one granted request (timeEndPeriod); true when it was taken back.
bool EndFineTimerResolution();

class Timers {
public:
    using Tick = std::function<void(int16_t index)>;
    static constexpr int16_t kCount = 4;

    // All four start disabled.
    Timers(HWND window, Tick tick);
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // Enabling a running timer leaves its period where it is; an index
    // outside 0..3 is ignored. The interval is the timer control's own, so
    // the window's model stays the one place that holds it.
    void SetEnabled(int16_t index, bool enabled, uint32_t intervalMs);
    bool Enabled(int16_t index) const;
    // The period a running timer was started with; 0 while it is disabled.
    uint32_t Interval(int16_t index) const;
    // Stops all four; a tick that is running goes on to its end.
    void DisableAll();
    static UINT_PTR TimerId(int16_t index);

    // The window procedure hands every WM_TIMER here; true when the id was
    // one of these timers (the tick then ran, or was dropped on purpose).
    bool OnTimer(WPARAM id);

private:
    static bool Valid(int16_t index) { return index >= 0 && index < kCount; }

    HWND window_;
    Tick tick_;
    bool enabled_[kCount] = {};
    bool running_[kCount] = {};
    uint32_t intervals_[kCount] = {};
};

} // namespace zelvaro
