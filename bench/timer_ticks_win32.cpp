// Measures the real interval between the ticks of a 20 ms and a 50 ms timer,
// made as the program makes them, with or without the fine timer resolution.
// Usage: zelvaro_timer_probe [fine|coarse] [seconds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/timers_win32.h"

namespace {

double NowMs() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / frequency;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[i];
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* timers = reinterpret_cast<zelvaro::Win32Timers*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (msg == WM_TIMER && timers != nullptr && timers->OnTimer(wParam)) return 0;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

int main(int argc, char** argv) {
    const bool fine = argc > 1 && std::strcmp(argv[1], "fine") == 0;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;

    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ZelvaroTimerProbe";
    if (RegisterClassA(&wc) == 0) return 1;
    const HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                      nullptr, wc.hInstance, nullptr);
    if (hwnd == nullptr) return 1;

    // Channel 0 runs at 20 ms, channel 1 stands for the three at 50 ms.
    double last[2] = {-1, -1};
    std::vector<double> gaps[2];
    zelvaro::Win32Timers timers(hwnd, [&](int16_t index) {
        const double t = NowMs();
        if (last[index] >= 0) gaps[index].push_back(t - last[index]);
        last[index] = t;
    });
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&timers));

    const bool granted = fine && zelvaro::BeginFineTimerResolution();
    timers.SetEnabled(0, true, 20);
    timers.SetEnabled(1, true, 50);
    const double end = NowMs() + seconds * 1000.0;
    MSG msg;
    while (NowMs() < end && GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    timers.DisableAll();
    if (granted) static_cast<void>(zelvaro::EndFineTimerResolution());

    std::printf("%-6s granted=%d", fine ? "fine" : "coarse", granted ? 1 : 0);
    const int nominal[2] = {20, 50};
    for (int k = 0; k < 2; ++k)
        std::printf("  %d ms: ticks=%zu median=%.2f p99=%.2f", nominal[k], gaps[k].size(),
                    Percentile(gaps[k], 0.5), Percentile(gaps[k], 0.99));
    std::printf("\n");
    DestroyWindow(hwnd);
    return 0;
}
