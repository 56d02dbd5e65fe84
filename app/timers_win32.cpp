#include "app/timers_win32.h"

#include <mmsystem.h>

#include <utility>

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
using SetProcessInformationFn = BOOL(WINAPI*)(HANDLE, int, LPVOID, DWORD);

// Windows 11 ignores the resolution a process asked for while none of its
// windows is visible, unless the process says it needs it; ours works
// hidden in the tray most of the time.
void KeepResolutionWhileHidden() {
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (kernel == nullptr) return;
    const FARPROC found = GetProcAddress(kernel, "SetProcessInformation");
    if (found == nullptr) return; // before Windows 8 there is nothing to ask
    const auto set = reinterpret_cast<SetProcessInformationFn>(reinterpret_cast<void*>(found));
    // Control the rule, and set it off: requests are not to be ignored.
    PowerThrottlingState state{kPowerThrottlingVersion, kIgnoreTimerResolution, 0};
    // Systems before Windows 11 refuse the control; nothing is lost there.
    static_cast<void>(set(GetCurrentProcess(), kProcessPowerThrottling, &state, sizeof state));
}

} // namespace

bool BeginFineTimerResolution() {
    if (timeBeginPeriod(kFinestPeriodMs) != TIMERR_NOERROR) return false;
    KeepResolutionWhileHidden();
    return true;
}

bool EndFineTimerResolution() {
    return timeEndPeriod(kFinestPeriodMs) == TIMERR_NOERROR;
}

Timers::Timers(HWND window, Tick tick) : window_(window), tick_(std::move(tick)) {}

Timers::~Timers() {
    DisableAll();
}

void Timers::DisableAll() {
    for (int16_t i = 0; i < kCount; ++i) {
        SetEnabled(i, false, 0);
    }
}

void Timers::SetEnabled(int16_t index, bool enabled, uint32_t intervalMs) {
    if (!Valid(index) || enabled_[index] == enabled) {
        return;
    }
    if (enabled) {
        // A timer that could not be made stays disabled; nothing is reported.
        enabled_[index] = ::SetTimer(window_, TimerId(index), intervalMs, nullptr) != 0;
        intervals_[index] = enabled_[index] ? intervalMs : 0;
    } else {
        static_cast<void>(::KillTimer(window_, TimerId(index)));
        enabled_[index] = false;
        intervals_[index] = 0;
    }
}

bool Timers::Enabled(int16_t index) const {
    return Valid(index) && enabled_[index];
}

uint32_t Timers::Interval(int16_t index) const {
    return Valid(index) ? intervals_[index] : 0;
}

UINT_PTR Timers::TimerId(int16_t index) {
    return kFirstTimerId + static_cast<UINT_PTR>(index);
}

bool Timers::OnTimer(WPARAM id) {
    if (id < kFirstTimerId || id >= kFirstTimerId + kCount) {
        return false;
    }
    const auto index = static_cast<int16_t>(id - kFirstTimerId);
    // A tick already posted when its timer was killed is stale. A pump inside
    // a tick also hands out that same timer's next tick: running it nested
    // would, for instance, let a held F10 toggle auto-click back and forth,
    // so it is dropped and the next interval brings a fresh one.
    if (!enabled_[index] || running_[index]) {
        return true;
    }
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(running_[index]);
    tick_(index);
    return true;
}

} // namespace zelvaro
