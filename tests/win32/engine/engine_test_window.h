// A top-most, frameless test window that records the mouse button messages
// it receives and hands WM_TIMER to a callback. Wine takes about two seconds
// to take a shown window off the display, so only tests that click show one.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace zelvaro::test {

struct ButtonMessage {
    UINT message;
    int x;
    int y;
};

class EngineTestWindow {
public:
    EngineTestWindow(int x, int y, int width, int height, bool visible) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &EngineTestWindow::Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.lpszClassName = kClass;
        static_cast<void>(::RegisterClassA(&wc)); // already registered by an earlier test is fine
        hwnd = ::CreateWindowExA(WS_EX_TOPMOST, kClass, "engine test",
                                 WS_POPUP | (visible ? WS_VISIBLE : 0), x, y, width, height,
                                 nullptr, nullptr, wc.hInstance, nullptr);
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::UpdateWindow(hwnd);
    }
    ~EngineTestWindow() { ::DestroyWindow(hwnd); }
    EngineTestWindow(const EngineTestWindow&) = delete;
    EngineTestWindow& operator=(const EngineTestWindow&) = delete;

    HWND hwnd = nullptr;
    std::vector<ButtonMessage> buttons;
    std::vector<UINT> appMessages;
    std::function<void(WPARAM)> onTimer;
    // Runs after a WM_APP message has been noted.
    std::function<void()> onApp;
    // Offered every other message first; true when it took it.
    std::function<bool(UINT, WPARAM)> onMessage;

private:
    static constexpr const char* kClass = "ZelvaroEngineTestWindow";

    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<EngineTestWindow*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self != nullptr) {
            if (self->onMessage && self->onMessage(msg, wParam)) {
                return 0;
            }
            switch (msg) {
            case WM_LBUTTONDOWN:
            case WM_LBUTTONUP:
            case WM_RBUTTONDOWN:
            case WM_RBUTTONUP:
            case WM_MBUTTONDOWN:
            case WM_MBUTTONUP:
                self->buttons.push_back(
                    {msg, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
                return 0;
            case WM_TIMER:
                if (self->onTimer) {
                    self->onTimer(wParam);
                }
                return 0;
            default:
                if (msg >= WM_APP) {
                    self->appMessages.push_back(msg);
                    if (self->onApp) {
                        self->onApp();
                    }
                    return 0;
                }
            }
        }
        return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
};

} // namespace zelvaro::test
