#include "app/shutdown_block_win32.h"

namespace zelvaro {

ShutdownBlockCalls SystemShutdownBlockCalls() {
    ShutdownBlockCalls calls;
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32 == nullptr) return calls;
    // GetProcAddress gives a general function pointer; these are the calls' own types.
    calls.create = reinterpret_cast<decltype(calls.create)>(
        reinterpret_cast<void*>(GetProcAddress(user32, "ShutdownBlockReasonCreate")));
    calls.destroy = reinterpret_cast<decltype(calls.destroy)>(
        reinterpret_cast<void*>(GetProcAddress(user32, "ShutdownBlockReasonDestroy")));
    return calls;
}

ShutdownBlockReason::ShutdownBlockReason(const ShutdownBlockCalls& calls, HWND window,
                                         const std::wstring& reason)
    : calls_(calls), window_(window) {
    // Without both calls a reason could be set but never removed.
    if (calls_.create == nullptr || calls_.destroy == nullptr) return;
    set_ = calls_.create(window_, reason.c_str()) != FALSE;
}

ShutdownBlockReason::~ShutdownBlockReason() {
    if (set_) {
        static_cast<void>(calls_.destroy(window_));
    }
}

} // namespace zelvaro
