#include "support/in_ide_win32.h"
#include "support/mod_cursor_win32.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

TEST(CursorXY, FollowTheCursorAfterSetCursorPos) {
    const POINT places[] = {{123, 234}, {0, 0}, {1, 767}, {640, 2}, {1023, 500}};
    for (const POINT& p : places) {
        ASSERT_TRUE(SetCursorPos(p.x, p.y));
        EXPECT_EQ(CursorX(), p.x);
        EXPECT_EQ(CursorY(), p.y);
    }
}

class WindowAtCursorTest : public testing::Test {
protected:
    void SetUp() override {
        // A class of its own: a static control would declare itself transparent to
        // hit-testing, and the point would fall through it.
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ZelvaroCursorTarget";
        RegisterClassA(&wc);
        window_ = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "target", WS_POPUP | WS_VISIBLE,
                                  200, 150, 120, 80, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(window_, nullptr);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    void TearDown() override { DestroyWindow(window_); }
    HWND window_ = nullptr;
};

TEST_F(WindowAtCursorTest, IsTheWindowUnderTheCursor) {
    ASSERT_TRUE(SetCursorPos(260, 190));
    EXPECT_EQ(WindowAtCursor(), window_);
    ASSERT_TRUE(SetCursorPos(100, 100));
    EXPECT_NE(WindowAtCursor(), window_);
}

class MouseButtonsTest : public testing::Test {
protected:
    // Parks the cursor where no window of this test lies, so that the
    // synthesised presses reach nothing but the desktop.
    void SetUp() override { SetCursorPos(5, 5); }

    static void Send(DWORD flags) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = flags;
        ASSERT_EQ(SendInput(1, &input, sizeof input), 1u);
    }
};

TEST_F(MouseButtonsTest, ReportsEachButtonWhileItIsDown) {
    struct Case {
        DWORD down;
        DWORD up;
        std::int16_t bit;
    };
    const Case cases[] = {{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1},
                          {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 2},
                          {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 4}};
    EXPECT_EQ(MouseButtons(), 0);
    for (const Case& c : cases) {
        Send(c.down);
        EXPECT_EQ(MouseButtons(), c.bit);
        Send(c.up);
        EXPECT_EQ(MouseButtons(), 0);
    }
    Send(MOUSEEVENTF_LEFTDOWN);
    Send(MOUSEEVENTF_MIDDLEDOWN);
    EXPECT_EQ(MouseButtons(), 1 | 4);
    Send(MOUSEEVENTF_MIDDLEUP);
    Send(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(MouseButtons(), 0);
}

TEST(InIDE, IsFalseWithoutADebugger) {
    EXPECT_EQ(InIDE(), 0);
}

} // namespace
} // namespace zelvaro
