#include "tray/trayzor_win32.h"

#include <utility>

#include "support/dpi_win32.h"
#include "support/twips.h"
#include "support/window_class_win32.h"

namespace zelvaro {
namespace {

constexpr char kClassName[] = "ZelvaroTrayzor";
constexpr int kSizeTwips = 375;
constexpr UINT_PTR kTimerId = 1;

} // namespace

std::optional<TrayActivation> TrayActivationOf(UINT mouseMessage) {
    if (mouseMessage == WM_LBUTTONDBLCLK) return TrayActivation::Activate;
    if (mouseMessage == WM_RBUTTONUP) return TrayActivation::OpenMenu;
    return std::nullopt;
}

bool Trayzor::Create(HWND parent, ActivationHandler onActivation) {
    if (window_) return false;
    if (!RegisterWindowClass({kClassName, ObjectWindowProc<Trayzor, &Trayzor::OnMessage>}))
        return false;
    onActivation_ = std::move(onActivation);
    const int size = TwipsToPixels(kSizeTwips, WindowDpi(parent));
    // WM_NCCREATE stores the handle, so it is known to messages sent during creation.
    return CreateWindowExA(0, kClassName, "", WS_CHILD, 0, 0, size, size, parent, nullptr,
                           GetModuleHandleA(nullptr), this) != nullptr;
}

void Trayzor::SetDpi(int dpi) {
    if (!window_) return;
    const int size = TwipsToPixels(kSizeTwips, dpi);
    SetWindowPos(window_.get(), nullptr, 0, 0, size, size,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Trayzor::Start(uint32_t intervalMs) {
    // Before Create and after the window went there is nothing to tick.
    if (Window() != nullptr) {
        static_cast<void>(SetTimer(Window(), kTimerId, intervalMs, nullptr));
    }
}

void Trayzor::Stop() {
    if (Window() != nullptr) {
        static_cast<void>(KillTimer(Window(), kTimerId));
    }
}

LRESULT Trayzor::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) window_.reset(window);
    if (message == kCallbackMessage && onActivation_) {
        // The first form of the record puts the icon's mouse message in lParam;
        // later forms keep it in the low word, so that is what is read.
        if (const auto activation = TrayActivationOf(LOWORD(lParam))) onActivation_(*activation);
        return 0;
    }
    if (message == WM_TIMER && wParam == kTimerId) {
        if (onTimer_) onTimer_();
        return 0;
    }
    if (message == WM_NCDESTROY) {
        // The window is going by itself; the owner only lets go of it.
        static_cast<void>(window_.release());
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace zelvaro
