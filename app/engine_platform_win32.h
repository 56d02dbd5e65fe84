// The mouse engine's platform on Windows: user32's cursor, button and key
// calls, kernel32's Sleep, and a message pump for the calling thread.
#pragma once

#include <windows.h>

#include <functional>

#include "app/engine.h"

namespace zelvaro {

class Win32EnginePlatform final : public EnginePlatform {
public:
    void GetCursorPos(Point& point) override;
    void SetCursorPos(int32_t x, int32_t y) override;
    void mouse_event(ButtonAction action, uint32_t dx, uint32_t dy, uint32_t data,
                     uintptr_t extra) override;
    void Sleep(uint32_t milliseconds) override;
    // Dispatches the thread's messages as they come until the time is up;
    // false once WM_QUIT was met (it is posted again) or the window is gone.
    bool WaitHandlingMessages(uint32_t milliseconds) override;
    int16_t GetAsyncKeyState(Key key) override;
    // Dispatches every pending message; a WM_QUIT met on the way is posted
    // again so that the main loop still ends.
    void PumpMessages() override;

    // The window whose end also ends a wait; none by default.
    void SetWindow(HWND window) { window_ = window; }
    // Offered every message before it is dispatched, as the main loop does;
    // true when it took the message.
    void SetPreTranslate(std::function<bool(const MSG&)> preTranslate) {
        preTranslate_ = std::move(preTranslate);
    }

private:
    bool DispatchPending();

    HWND window_ = nullptr;
    std::function<bool(const MSG&)> preTranslate_;
};

} // namespace zelvaro
