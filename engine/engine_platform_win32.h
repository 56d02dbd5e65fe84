// The mouse engine's platform on Windows: user32's cursor and input calls,
// the auto-click key as a hotkey, kernel32's Sleep, and a message pump for the calling
// thread.
#pragma once

#include <windows.h>

#include <functional>

#include "engine/engine.h"
#include "engine/hotkey_win32.h"

namespace zelvaro {

class Win32EnginePlatform final : public EnginePlatform {
public:
    using SendInputCall = UINT(WINAPI*)(UINT count, LPINPUT inputs, int size);

    bool GetCursorPos(Point& point) override;
    void SetCursorPos(int32_t x, int32_t y) override;
    // A click's press and release in one SendInput call, so that the user's
    // own input cannot fall between them.
    void Click(ButtonAction action) override;
    void Sleep(uint32_t milliseconds) override;
    // Dispatches the thread's messages as they come until the time is up;
    // false once WM_QUIT was met (it is posted again) or the window is gone.
    bool WaitHandlingMessages(uint32_t milliseconds) override;
    bool KeyPressed(Key key) override;
    // Dispatches every pending message; a WM_QUIT met on the way is posted
    // again so that the main loop still ends.
    void PumpMessages() override;

    // The auto-click key as the window holds it; the window procedure hands
    // it WM_HOTKEY.
    AutoClickHotkey& Hotkey() { return hotkey_; }
    // SendInput unless a test counts the calls.
    void SetSendInput(SendInputCall call) { sendInput_ = call; }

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
    AutoClickHotkey hotkey_;
    SendInputCall sendInput_ = &::SendInput;
    std::function<bool(const MSG&)> preTranslate_;
};

} // namespace zelvaro
