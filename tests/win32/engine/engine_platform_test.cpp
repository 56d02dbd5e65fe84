#include "engine/engine_platform_win32.h"
#include "unit/support/case_name.h"
#include "win32/engine/engine_test_window.h"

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
        EXPECT_TRUE(platform.GetCursorPos(read));
        EXPECT_EQ(read.x, p.x) << "at " << p.x << "," << p.y;
        EXPECT_EQ(read.y, p.y) << "at " << p.x << "," << p.y;
    }
}

struct ClickArgs {
    const char* name;
    bool swapped; // the user's mouse is set up for the left hand
    UINT down;
    UINT up;
};

void PrintTo(const ClickArgs& c, std::ostream* os) {
    *os << c.name;
}

// Sets the user's button swap as the mouse settings page does (it lands in
// the prefix as SwapMouseButtons), and puts it back afterwards.
class ButtonSwap {
public:
    explicit ButtonSwap(bool swapped) { Set(swapped); }
    ~ButtonSwap() { Set(false); }
    ButtonSwap(const ButtonSwap&) = delete;
    ButtonSwap& operator=(const ButtonSwap&) = delete;

private:
    static void Set(bool swapped) {
        static_cast<void>(::SystemParametersInfoA(SPI_SETMOUSEBUTTONSWAP, swapped ? 1 : 0, nullptr,
                                                  SPIF_UPDATEINIFILE | SPIF_SENDCHANGE));
    }
};

// What reached SendInput: one entry per call, the flags of its inputs.
std::vector<std::vector<DWORD>> sendInputCalls;

UINT WINAPI CountingSendInput(UINT count, LPINPUT inputs, int size) {
    std::vector<DWORD> flags;
    for (UINT i = 0; i < count; ++i) {
        flags.push_back(inputs[i].type == INPUT_MOUSE ? inputs[i].mi.dwFlags : 0);
    }
    sendInputCalls.push_back(flags);
    return ::SendInput(count, inputs, size);
}

class PrimaryClick : public Win32PlatformTest, public ::testing::WithParamInterface<ClickArgs> {
protected:
    // One shown window serves every case.
    static void SetUpTestSuite() { window = new EngineTestWindow(200, 150, 200, 160, true); }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        window->buttons.clear();
        sendInputCalls.clear();
        platform.SetSendInput(&CountingSendInput);
    }
    static EngineTestWindow* window;
};

EngineTestWindow* PrimaryClick::window = nullptr;

// Press and release go out in one SendInput call and reach the window under
// the cursor, at the cursor, as the user's primary button. Wine hands
// injected presses on unswapped, so with the buttons swapped the window sees
// the physical right button that the program chose; the cases alternate, so
// the setting is read at every click.
TEST_P(PrimaryClick, OneInputReachesTheWindowUnderTheCursor) {
    const ClickArgs& c = GetParam();
    ButtonSwap swap(c.swapped);
    ASSERT_EQ(::GetSystemMetrics(SM_SWAPBUTTON) != 0, c.swapped);
    Settle();
    // The move comes right before the click, so that little else can move
    // the shared pointer in between.
    platform.SetCursorPos(290, 210);
    platform.Click(ButtonAction::PrimaryClick);
    PumpUntil([&] { return window->buttons.size() >= 2; });

    const DWORD down = c.swapped ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    const DWORD up = c.swapped ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    EXPECT_EQ(sendInputCalls, (std::vector<std::vector<DWORD>>{{down, up}}));
    ASSERT_EQ(window->buttons.size(), 2u);
    EXPECT_EQ(window->buttons[0].message, c.down);
    EXPECT_EQ(window->buttons[1].message, c.up);
    for (const ButtonMessage& b : window->buttons) {
        EXPECT_EQ(b.x, 90);
        EXPECT_EQ(b.y, 60);
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, PrimaryClick,
                         ::testing::Values(ClickArgs{"Left", false, WM_LBUTTONDOWN, WM_LBUTTONUP},
                                           ClickArgs{"Swapped", true, WM_RBUTTONDOWN, WM_RBUTTONUP},
                                           ClickArgs{"LeftAgain", false, WM_LBUTTONDOWN,
                                                     WM_LBUTTONUP}),
                         CaseName);

// A drag's press and release go out one input each, as the user's primary
// button, and reach the window where the cursor stands at each.
TEST_P(PrimaryClick, ADragPressesAtOnePointAndReleasesAtAnother) {
    const ClickArgs& c = GetParam();
    ButtonSwap swap(c.swapped);
    Settle();
    platform.SetCursorPos(290, 210);
    platform.Click(ButtonAction::PrimaryPress);
    PumpUntil([&] { return window->buttons.size() >= 1; });
    platform.SetCursorPos(320, 230);
    platform.Click(ButtonAction::PrimaryRelease);
    PumpUntil([&] { return window->buttons.size() >= 2; });

    const DWORD down = c.swapped ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    const DWORD up = c.swapped ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    EXPECT_EQ(sendInputCalls, (std::vector<std::vector<DWORD>>{{down}, {up}}));
    ASSERT_EQ(window->buttons.size(), 2u);
    EXPECT_EQ(window->buttons[0].message, c.down);
    EXPECT_EQ(window->buttons[0].x, 90);
    EXPECT_EQ(window->buttons[0].y, 60);
    EXPECT_EQ(window->buttons[1].message, c.up);
    EXPECT_EQ(window->buttons[1].x, 120);
    EXPECT_EQ(window->buttons[1].y, 80);
}

class SecondaryClick : public PrimaryClick {};

// The secondary button is the other physical one: the right one, or the
// left one on a mouse set up for the left hand.
TEST_P(SecondaryClick, OneInputOfTheOtherButton) {
    const ClickArgs& c = GetParam();
    ButtonSwap swap(c.swapped);
    ASSERT_EQ(::GetSystemMetrics(SM_SWAPBUTTON) != 0, c.swapped);
    Settle();
    platform.SetCursorPos(290, 210);
    platform.Click(ButtonAction::SecondaryClick);
    PumpUntil([&] { return window->buttons.size() >= 2; });

    const DWORD down = c.swapped ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
    const DWORD up = c.swapped ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
    EXPECT_EQ(sendInputCalls, (std::vector<std::vector<DWORD>>{{down, up}}));
    ASSERT_EQ(window->buttons.size(), 2u);
    EXPECT_EQ(window->buttons[0].message, c.down);
    EXPECT_EQ(window->buttons[1].message, c.up);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SecondaryClick,
                         ::testing::Values(ClickArgs{"Right", false, WM_RBUTTONDOWN, WM_RBUTTONUP},
                                           ClickArgs{"Swapped", true, WM_LBUTTONDOWN, WM_LBUTTONUP},
                                           ClickArgs{"RightAgain", false, WM_RBUTTONDOWN,
                                                     WM_RBUTTONUP}),
                         CaseName);

class MiddleClick : public PrimaryClick {};

// The middle button is the same physical one whichever hand the mouse is
// set up for.
TEST_P(MiddleClick, OneInputOfTheMiddleButton) {
    const ClickArgs& c = GetParam();
    ButtonSwap swap(c.swapped);
    Settle();
    platform.SetCursorPos(290, 210);
    platform.Click(ButtonAction::MiddleClick);
    PumpUntil([&] { return window->buttons.size() >= 2; });

    EXPECT_EQ(sendInputCalls,
              (std::vector<std::vector<DWORD>>{{MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}}));
    ASSERT_EQ(window->buttons.size(), 2u);
    EXPECT_EQ(window->buttons[0].message, c.down);
    EXPECT_EQ(window->buttons[1].message, c.up);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MiddleClick,
                         ::testing::Values(ClickArgs{"Plain", false, WM_MBUTTONDOWN, WM_MBUTTONUP},
                                           ClickArgs{"Swapped", true, WM_MBUTTONDOWN,
                                                     WM_MBUTTONUP}),
                         CaseName);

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

HWND postTarget = nullptr;

void CALLBACK PostLater(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    ::PostMessageA(postTarget, WM_APP + 2, 0, 0);
}

// Milliseconds on the performance counter, finer than the system tick.
double Milliseconds() {
    LARGE_INTEGER t{};
    LARGE_INTEGER f{};
    ::QueryPerformanceCounter(&t);
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// The wait after a dwell click answers the window's messages as they come
// and lasts its whole time when nothing ends it, not a system tick less.
TEST_F(Win32PlatformTest, WaitDispatchesMessagesAsTheyCome) {
    EngineTestWindow window(0, 0, 50, 50, false);
    platform.SetWindow(window.hwnd);
    ASSERT_TRUE(::PostMessageA(window.hwnd, WM_APP + 1, 0, 0));
    // A thread timer posts again in the middle of the wait.
    postTarget = window.hwnd;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, &PostLater);
    ASSERT_NE(timer, 0u);
    const double start = Milliseconds();

    EXPECT_TRUE(platform.WaitHandlingMessages(200));

    EXPECT_GE(Milliseconds() - start, 200.0);
    EXPECT_EQ(window.appMessages, (std::vector<UINT>{WM_APP + 1, WM_APP + 2}));
}

// Timed on a clock of whole milliseconds or coarser, a wait ends up to a
// step early; timed on the performance counter, none does.
TEST_F(Win32PlatformTest, NoWaitEndsEarly) {
    for (int i = 0; i < 20; ++i) {
        const double start = Milliseconds();
        EXPECT_TRUE(platform.WaitHandlingMessages(20));
        EXPECT_GE(Milliseconds() - start, 20.0) << "wait " << i;
    }
}

enum class WaitEnd { Quit, WindowGone };

struct WaitEndCase {
    const char* name;
    WaitEnd end;
};

void PrintTo(const WaitEndCase& c, std::ostream* os) {
    *os << c.name;
}

class WaitEnds : public Win32PlatformTest, public ::testing::WithParamInterface<WaitEndCase> {};

// A quit request or the end of the window ends the wait at once, however
// long it was asked to last, and a quit stays for the main loop.
TEST_P(WaitEnds, AtOnceWhenTheProgramIsEnding) {
    EngineTestWindow window(0, 0, 50, 50, false);
    EngineTestWindow other(0, 0, 50, 50, false);
    platform.SetWindow(other.hwnd);
    static HWND gone;
    gone = other.hwnd;
    if (GetParam().end == WaitEnd::Quit) {
        ::PostQuitMessage(3);
    } else {
        // Destroyed from inside the wait, as a close answered Yes would.
        ::PostMessageA(window.hwnd, WM_APP + 1, 0, 0);
        window.onApp = [] { ::DestroyWindow(gone); };
    }

    EXPECT_FALSE(platform.WaitHandlingMessages(5000));

    MSG msg{};
    EXPECT_EQ(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE,
              GetParam().end == WaitEnd::Quit);
}

INSTANTIATE_TEST_SUITE_P(Ends, WaitEnds,
                         ::testing::Values(WaitEndCase{"Quit", WaitEnd::Quit},
                                           WaitEndCase{"WindowGone", WaitEnd::WindowGone}),
                         CaseName);

} // namespace
} // namespace zelvaro::test
