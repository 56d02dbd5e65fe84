#include "support/user32_calls_win32.h"

#include "support/dpi_win32.h"

namespace zelvaro {

namespace {

// GetProcAddress gives a general function pointer; each call keeps its own type.
template <typename Function> void Resolve(HMODULE module, const char* name, Function& out) {
    out = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

User32Calls ResolveUser32Calls() {
    User32Calls calls;
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == nullptr) return calls;
    Resolve(user32, "ChangeWindowMessageFilterEx", calls.changeWindowMessageFilterEx);
    Resolve(user32, "GetSystemMetricsForDpi", calls.getSystemMetricsForDpi);
    return calls;
}

} // namespace

const User32Calls& SystemUser32Calls() {
    static const User32Calls calls = ResolveUser32Calls();
    return calls;
}

void AllowMessageFromLowerIntegrity(const User32Calls& calls, HWND window, UINT message) {
    // A message that failed to register (0) is never sent.
    if (calls.changeWindowMessageFilterEx == nullptr || window == nullptr || message == 0) return;
    static_cast<void>(calls.changeWindowMessageFilterEx(window, message, MSGFLT_ALLOW, nullptr));
}

int SystemMetricForDpi(const User32Calls& calls, int index, int dpi) {
    if (calls.getSystemMetricsForDpi != nullptr && dpi > 0) {
        const int metric = calls.getSystemMetricsForDpi(index, static_cast<UINT>(dpi));
        if (metric > 0) return metric;
    }
    return MulDiv(GetSystemMetrics(index), dpi > 0 ? dpi : SystemDpi(), SystemDpi());
}

} // namespace zelvaro
