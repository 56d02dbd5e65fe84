// Trayzor: the hidden child window on the main window that the shell sends the
// icon's callback messages to.
#pragma once

#include <windows.h>

#include "support/unique_handle_win32.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "tray/tray_activation.h"
#include "tray/tray_timer.h"

namespace zelvaro {

// What the icon's mouse message, as the shell reports it, asks of the tray:
// a left double click activates it; the right button's release (also Enter
// or Space on the icon from the keyboard) asks for its menu; the rest asks
// nothing.
std::optional<TrayActivation> TrayActivationOf(UINT mouseMessage);

// Also carries the tray's one timer, so that its ticks never meet the main
// window's own timers.
class Trayzor : public TrayTimer {
public:
    // Receives what the icon's mouse messages ask of the tray.
    using ActivationHandler = std::function<void(TrayActivation activation)>;
    // The callback message the icon record names: the shell's WM_MOUSEMOVE.
    static constexpr UINT kCallbackMessage = WM_MOUSEMOVE;

    Trayzor() = default;
    Trayzor(const Trayzor&) = delete;
    Trayzor& operator=(const Trayzor&) = delete;

    // Creates the window, 375 by 375 twips at the parent's top left corner, not visible.
    bool Create(HWND parent, ActivationHandler onActivation);
    HWND Window() const { return window_.get(); }
    // Sizes the window for a resolution: 375 by 375 twips there.
    void SetDpi(int dpi);
    // Runs at every tick of the timer.
    void SetTimerHandler(std::function<void()> onTimer) { onTimer_ = std::move(onTimer); }
    void Start(uint32_t intervalMs) override;
    void Stop() override;

private:
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // A child window normally goes with its parent; the owner covers a
    // Trayzor that outlives it.
    UniqueWindow window_;
    ActivationHandler onActivation_;
    std::function<void()> onTimer_;
};

} // namespace zelvaro
