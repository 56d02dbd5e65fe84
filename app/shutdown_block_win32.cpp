#include "app/shutdown_block_win32.h"

#include "support/late_bound_win32.h"

namespace zelvaro {

ShutdownBlockCalls SystemShutdownBlockCalls() {
    return {Resolve(late::ShutdownBlockReasonCreate), Resolve(late::ShutdownBlockReasonDestroy)};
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
