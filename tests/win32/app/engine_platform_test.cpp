#include "app/engine_platform_win32.h"
#include "unit/app/case_name.h"
#include "win32/app/engine_test_window.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

class Win32PlatformTest : public ::testing::Test {
protected:
    Win32EnginePlatform platform;

    // Pumps until the predicate holds or about two seconds have passed.
    template <class Done> void PumpUntil(Done done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            platform.PumpMessages();
            platform.Sleep(10);
        }
    }
    // Gives the display a moment to map windows and move the pointer.
    void Settle() {
        for (int i = 0; i < 20; ++i) {
            platform.PumpMessages();
            platform.Sleep(10);
        }
    }
};

TEST_F(Win32PlatformTest, CursorIsReadBackWhereItWasPut) {
    const Point points[] = {{10, 20}, {512, 384}, {1000, 700}, {0, 0}, {7, 761}};
    for (const Point& p : points) {
        platform.SetCursorPos(p.x, p.y);
        Point read{-1, -1};
        platform.GetCursorPos(read);
        EXPECT_EQ(read.x, p.x) << "at " << p.x << "," << p.y;
        EXPECT_EQ(read.y, p.y) << "at " << p.x << "," << p.y;
    }
}

struct ClickArgs {
    const char* name;
    bool withPosition; // the auto-click form passes the cursor and data 1
};

void PrintTo(const ClickArgs& c, std::ostream* os) {
    *os << c.name;
}

class LeftClick : public Win32PlatformTest, public ::testing::WithParamInterface<ClickArgs> {
protected:
    // One shown window serves every case.
    static void SetUpTestSuite() { window = new EngineTestWindow(200, 150, 200, 160, true); }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }
    void SetUp() override { window->buttons.clear(); }
    static EngineTestWindow* window;
};

EngineTestWindow* LeftClick::window = nullptr;

// Press and release reach the window under the cursor, at the cursor.
TEST_P(LeftClick, ReachesTheWindowUnderTheCursor) {
    Settle();
    // The move comes right before the click, so that little else can move
    // the shared pointer in between.
    platform.SetCursorPos(290, 210);
    Point at{};
    platform.GetCursorPos(at);
    const uint32_t dx = GetParam().withPosition ? static_cast<uint32_t>(at.x) : 0;
    const uint32_t dy = GetParam().withPosition ? static_cast<uint32_t>(at.y) : 0;
    const uint32_t data = GetParam().withPosition ? 1 : 0;
    platform.mouse_event(ButtonAction::PrimaryDown, dx, dy, data, 0);
    platform.Sleep(2);
    platform.mouse_event(ButtonAction::PrimaryUp, dx, dy, data, 0);
    PumpUntil([&] { return window->buttons.size() >= 2; });

    ASSERT_EQ(window->buttons.size(), 2u);
    EXPECT_EQ(window->buttons[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(window->buttons[1].message, static_cast<UINT>(WM_LBUTTONUP));
    for (const ButtonMessage& b : window->buttons) {
        EXPECT_EQ(b.x, 90);
        EXPECT_EQ(b.y, 60);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, LeftClick,
                         ::testing::Values(ClickArgs{"Dwell", false}, ClickArgs{"AutoClick", true}),
                         CaseName);

// Any non-zero state counts as pressed; after the release has been reported
// once, the key reads as not pressed.
TEST_F(Win32PlatformTest, F10StateFollowsTheKey) {
    EngineTestWindow window(0, 0, 50, 50, false);
    ::keybd_event(VK_F10, 0, 0, 0);
    Settle();
    EXPECT_NE(platform.GetAsyncKeyState(Key::F10), 0);
    ::keybd_event(VK_F10, 0, KEYEVENTF_KEYUP, 0);
    Settle();
    (void)platform.GetAsyncKeyState(Key::F10);
    EXPECT_EQ(platform.GetAsyncKeyState(Key::F10), 0);
}

TEST_F(Win32PlatformTest, PumpDispatchesPendingMessagesAndKeepsTheQuit) {
    EngineTestWindow window(0, 0, 50, 50, false);
    ASSERT_TRUE(::PostMessageA(window.hwnd, WM_APP + 1, 0, 0));
    ASSERT_TRUE(::PostMessageA(window.hwnd, WM_APP + 2, 0, 0));
    ::PostQuitMessage(7);

    platform.PumpMessages();

    EXPECT_EQ(window.appMessages, (std::vector<UINT>{WM_APP + 1, WM_APP + 2}));
    MSG msg{};
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace
} // namespace zelvaro::test
