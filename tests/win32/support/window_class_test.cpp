// One way to make a class and reach a window's object: a class registered
// again is taken as it is, a borrowed object hears its window from
// WM_NCCREATE to WM_NCDESTROY and outlives it, an owned one goes with it.
#include "support/window_class_win32.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zelvaro {
namespace {

struct Listener {
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        heard.push_back(msg);
        if (msg == WM_USER) return 42;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    std::vector<UINT> heard;
};

struct Owned {
    explicit Owned(bool& gone) : gone_(gone) {}
    ~Owned() { gone_ = true; }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        return msg == WM_USER ? 7 : DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    bool& gone_;
};

HWND Make(const char* cls, void* object) {
    return CreateWindowExA(0, cls, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleA(nullptr), object);
}

TEST(WindowClass, ASecondRegistrationTakesTheClassAsItIs) {
    const WindowClass wanted{"ZelvaroTestListener",
                             ObjectWindowProc<Listener, &Listener::OnMessage>};
    ASSERT_TRUE(RegisterWindowClass(wanted));
    EXPECT_TRUE(RegisterWindowClass(wanted));
    WNDCLASSEXA found{};
    found.cbSize = sizeof found;
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), wanted.name, &found));
    EXPECT_EQ(found.lpfnWndProc, wanted.procedure);
}

TEST(WindowClass, ABorrowedObjectHearsItsWindowFromCreationToItsEnd) {
    ASSERT_TRUE(RegisterWindowClass(
        {"ZelvaroTestListener", ObjectWindowProc<Listener, &Listener::OnMessage>}));
    Listener listener;
    const HWND hwnd = Make("ZelvaroTestListener", &listener);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_FALSE(listener.heard.empty());
    EXPECT_EQ(listener.heard.front(), static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(AttachedTo<Listener>(hwnd), &listener);
    EXPECT_EQ(SendMessageA(hwnd, WM_USER, 0, 0), 42);
    ASSERT_TRUE(DestroyWindow(hwnd));
    EXPECT_EQ(listener.heard.back(), static_cast<UINT>(WM_NCDESTROY));
}

TEST(WindowClass, AnOwnedObjectIsTakenAtCreationAndGoesWithItsWindow) {
    ASSERT_TRUE(RegisterWindowClass(
        {"ZelvaroTestOwned",
         ObjectWindowProc<Owned, &Owned::OnMessage, WindowObject::OwnedByWindow>}));
    bool gone = false;
    auto object = std::make_unique<Owned>(gone);
    const HWND hwnd = Make("ZelvaroTestOwned", &object);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(object, nullptr) << "the window took the object";
    EXPECT_EQ(SendMessageA(hwnd, WM_USER, 0, 0), 7);
    EXPECT_FALSE(gone);
    ASSERT_TRUE(DestroyWindow(hwnd));
    EXPECT_TRUE(gone);
}

} // namespace
} // namespace zelvaro
