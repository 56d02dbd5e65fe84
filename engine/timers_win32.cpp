#include "engine/timers_win32.h"

#include <mmsystem.h>

#include <utility>

#include "support/late_bound_win32.h"

namespace zelvaro {

namespace {

constexpr UINT_PTR kFirstTimerId = 1000;
constexpr UINT kFinestPeriodMs = 1;

// SetProcessInformation's power-throttling record (Windows 8 and later; the
// timer-resolution control is new in Windows 11), declared here because
// older headers lack it.
struct PowerThrottlingState {
    ULONG Version;
    ULONG ControlMask;
    ULONG StateMask;
};
constexpr int kProcessPowerThrottling = 4;
constexpr ULONG kPowerThrottlingVersion = 1;
constexpr ULONG kIgnoreTimerResolution = 0x4;

// Windows 11 ignores the resolution a process asked for while none of its
// windows is visible, unless the process says it needs it; ours works
// hidden in the tray most of the time.
void KeepResolutionWhileHidden() {
    const auto set = Resolve(late::SetProcessInformation);
    if (set == nullptr) return; // before Windows 8 there is nothing to ask
    // Control the rule, and set it off: requests are not to be ignored.
    PowerThrottlingState state{kPowerThrottlingVersion, kIgnoreTimerResolution, 0};
    // Systems before Windows 11 refuse the control; nothing is lost there.
    static_cast<void>(set(GetCurrentProcess(), kProcessPowerThrottling, &state, sizeof state));
}

// winmm's calls, looked up when first made.
UINT WINAPI SystemBeginPeriod(UINT periodMs) {
    static const auto begin = Resolve(late::timeBeginPeriod);
    return begin != nullptr ? begin(periodMs) : TIMERR_NOCANDO;
}
UINT WINAPI SystemEndPeriod(UINT periodMs) {
    static const auto end = Resolve(late::timeEndPeriod);
    return end != nullptr ? end(periodMs) : TIMERR_NOCANDO;
}

} // namespace

TimerResolutionCalls SystemTimerResolutionCalls() {
    return {SystemBeginPeriod, SystemEndPeriod};
}

bool BeginFineTimerResolution(const TimerResolutionCalls& calls) {
    if (calls.begin == nullptr || calls.end == nullptr) return false;
    if (calls.begin(kFinestPeriodMs) != TIMERR_NOERROR) return false;
    KeepResolutionWhileHidden();
    return true;
}

bool EndFineTimerResolution(const TimerResolutionCalls& calls) {
    return calls.end != nullptr && calls.end(kFinestPeriodMs) == TIMERR_NOERROR;
}

Win32Timers::Win32Timers(HWND window, Tick tick) : window_(window), tick_(std::move(tick)) {}

Win32Timers::~Win32Timers() {
    DisableAll();
}

void Win32Timers::DisableAll() {
    for (int16_t i = 0; i < kCount; ++i) {
        SetEnabled(i, false, 0);
    }
}

void Win32Timers::SetEnabled(int16_t index, bool enabled, uint32_t intervalMs) {
    if (!Valid(index) || gate_.Running(index) == enabled) {
        return;
    }
    if (enabled) {
        // A timer that could not be made stays disabled; nothing is reported.
        const bool made = ::SetTimer(window_, TimerId(index), intervalMs, nullptr) != 0;
        gate_.SetRunning(index, made);
        intervals_[index] = made ? intervalMs : 0;
    } else {
        static_cast<void>(::KillTimer(window_, TimerId(index)));
        gate_.SetRunning(index, false);
        intervals_[index] = 0;
    }
}

void Win32Timers::SetInterval(int16_t index, uint32_t intervalMs) {
    if (!Enabled(index) || intervals_[index] == intervalMs) {
        return;
    }
    // The same id replaces the timer, which counts the new period from now.
    if (::SetTimer(window_, TimerId(index), intervalMs, nullptr) != 0) {
        intervals_[index] = intervalMs;
    }
}

bool Win32Timers::Enabled(int16_t index) const {
    return gate_.Running(index);
}

uint32_t Win32Timers::Interval(int16_t index) const {
    return Valid(index) ? intervals_[index] : 0;
}

UINT_PTR Win32Timers::TimerId(int16_t index) {
    return kFirstTimerId + static_cast<UINT_PTR>(index);
}

bool Win32Timers::OnTimer(WPARAM id) {
    if (id < kFirstTimerId || id >= kFirstTimerId + kCount) {
        return false;
    }
    static_cast<void>(gate_.Pass(static_cast<int16_t>(id - kFirstTimerId), tick_));
    return true;
}

} // namespace zelvaro
