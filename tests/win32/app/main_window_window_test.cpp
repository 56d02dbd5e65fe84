// The real window under Wine: its frame and size, the stacking of its
// children, and native controls acting as views of the control objects.
#include "app/main_window_win32.h"

#include <gtest/gtest.h>

#include <cmath>

#include "unit/app/main_window_world.h"

namespace zelvaro {
namespace {

using test::CallLog;
using test::RecordingSettings;
using test::Writes;
using N = ControlName;

// Each test gets a real, shown window whose control objects are reached through Logic() and whose
// native controls through Child(), so a change made on one side can be checked on the other. The
// settings object records what is written, in order. Expected positions are given in twips and
// converted for the current screen, so the tests don't depend on one DPI.
class MainWindowWin32Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Create());
        window.Show(SW_SHOWNORMAL);
        // Drops whatever creating and showing the window wrote, so that a test's expected list
        // holds only the writes it caused itself.
        settings.writes.clear();
    }

    // A twip is 1/1440 inch, so the result scales with the screen's DPI and is rounded to the
    // nearest pixel: at 96 DPI, 5535 twips give 369 pixels and 240 give 16.
    int Pixels(int twips) const {
        const HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return static_cast<int>(std::lround(twips * dpi / 1440.0));
    }

    RECT RectInClient(HWND child) const {
        RECT r;
        GetWindowRect(child, &r);
        // A RECT is laid out as two points, so a count of 2 converts both corners from screen to
        // client coordinates.
        MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<::POINT*>(&r), 2);
        return r;
    }

    HWND Child(N name, int16_t index = 0) const { return window.ChildWindow({name, index}); }

    // The order of these three matters: settings is built on log and window on settings, and
    // destruction runs the other way, so the window goes first.
    CallLog log;
    RecordingSettings settings{log};
    MainWindowWin32 window{GetModuleHandleA(nullptr), settings};
};

TEST_F(MainWindowWin32Test, FixedFrameWithMinimiseButtonAndTheDesignedClientArea) {
    const LONG style = GetWindowLongA(window.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    RECT client;
    GetClientRect(window.Handle(), &client);
    EXPECT_EQ(client.right, Pixels(5535));
    EXPECT_EQ(client.bottom, Pixels(5895));
}

TEST_F(MainWindowWin32Test, PagesStackAroundTheTabStripAndShareOnePlace) {
    std::vector<HWND> order;
    // GW_CHILD starts at the top of the stacking order and GW_HWNDNEXT goes down, so the list
    // reads from front to back: page 3 starts out behind the tab strip.
    for (HWND w = GetWindow(window.Handle(), GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT))
        if (IsWindowVisible(w)) order.push_back(w);
    EXPECT_EQ(order, (std::vector<HWND>{Child(N::TBPage, 0), Child(N::TBPage, 1),
                                        Child(N::TBPage, 2), Child(N::Tb), Child(N::TBPage, 3)}));
    for (int16_t i = 0; i < 4; ++i) {
        const RECT r = RectInClient(Child(N::TBPage, i));
        EXPECT_EQ(r.left, Pixels(240));
        EXPECT_EQ(r.top, Pixels(1560));
        EXPECT_EQ(r.right - r.left, Pixels(5055));
        EXPECT_EQ(r.bottom - r.top, Pixels(4095));
    }
}

TEST_F(MainWindowWin32Test, TabClickBringsItsPageToTheTop) {
    // Tabs count from 1 and pages from 0. Starting with 4 raises the page that began at the very
    // back, and ending with 1 brings back the one that began in front.
    for (int16_t n : {int16_t{4}, int16_t{2}, int16_t{1}}) {
        window.Logic().TbClick(n);
        EXPECT_EQ(GetWindow(window.Handle(), GW_CHILD), Child(N::TBPage, n - 1)) << n;
    }
}

TEST_F(MainWindowWin32Test, ProgramUpdatesShowWithoutASecondEvent) {
    MainWindow& logic = window.Logic();
    logic.chkEnable[1].SetValue(2);
    logic.ScrACC.SetValue(30);
    logic.txtAC.SetText("1000");
    EXPECT_EQ(SendMessageA(Child(N::chkEnable, 1), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
    EXPECT_EQ(GetScrollPos(Child(N::ScrACC), SB_CTL), 30);
    char text[32] = {};
    GetWindowTextA(Child(N::txtAC), text, sizeof text);
    EXPECT_STREQ(text, "1000");
    // The exact list is the check against echoes: had updating a native control come back as a
    // user change, a write would appear twice. CHK0 is written as a consequence of setting CHK1.
    EXPECT_EQ(settings.writes,
              (Writes{{"CHK1", "2"}, {"CHK0", "1"}, {"SPEED", "30"}, {"AUTOcLICKTIME", "1000"}}));
}

TEST_F(MainWindowWin32Test, UserActionsRaiseOneEventEach) {
    // BM_CLICK and WM_CHAR go through the controls as a mouse click and a key would.
    SendMessageA(Child(N::chkEnable, 3), BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(Child(N::chkEnable, 3), BM_GETCHECK, 0, 0), BST_CHECKED);
    // A scroll bar reports to its parent, so the message goes to the page, with the bar's handle
    // in lParam.
    SendMessageA(Child(N::TBPage, 0), WM_HSCROLL, SB_PAGERIGHT,
                 reinterpret_cast<LPARAM>(Child(N::ScrACC)));
    EXPECT_EQ(GetScrollPos(Child(N::ScrACC), SB_CTL), 25);
    // Equal start and end select nothing and put the caret after the third character, where the x
    // is then typed.
    SendMessageA(Child(N::txtAC), EM_SETSEL, 3, 3);
    SendMessageA(Child(N::txtAC), WM_CHAR, 'x', 0);
    char text[32] = {};
    GetWindowTextA(Child(N::txtAC), text, sizeof text);
    EXPECT_STREQ(text, "750");
    // 99 can't be mistaken for the expected 0, so the check passes only if the control filled the
    // value in.
    DWORD start = 99;
    SendMessageA(Child(N::txtAC), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    EXPECT_EQ(start, 0u);
    // The typed x doesn't stay in the box, and that one key accounts for both writes of 750.
    EXPECT_EQ(settings.writes, (Writes{{"CHK3", "1"},
                                       {"CHK0", "1"},
                                       {"SPEED", "25"},
                                       {"AUTOcLICKTIME", "750"},
                                       {"AUTOcLICKTIME", "750"}}));
    EXPECT_EQ(window.Logic().lblChngPC.Caption(), "25%");
}

TEST_F(MainWindowWin32Test, TabKeyWalksTheFocusOrderAndWraps) {
    const std::vector<ControlRef> order = FocusOrder();
    SetFocus(window.ChildWindow(order[0]));
    // Running up to and including order.size() tests the wrap: on the last step the remainder is
    // 0, the control the walk began with.
    for (std::size_t step = 1; step <= order.size(); ++step) {
        MSG msg{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
        EXPECT_TRUE(window.PreTranslate(msg));
        EXPECT_EQ(GetFocus(), window.ChildWindow(order[step % order.size()])) << step;
    }
    // Bit 29 of lParam marks Alt as held down, making this Alt+A, which moves the focus to page 2.
    MSG alt{GetFocus(), WM_SYSKEYDOWN, 'A', 1 << 29, 0, {0, 0}};
    EXPECT_TRUE(window.PreTranslate(alt));
    EXPECT_EQ(GetFocus(), Child(N::TBPage, 2));
}

TEST_F(MainWindowWin32Test, PressAndReleaseOnALabelClickIt) {
    std::vector<int> clicked;
    for (std::size_t i = 0; i < window.Logic().Label2.size(); ++i)
        window.Logic().Label2[i].Click = [&clicked, i] { clicked.push_back(int(i)); };
    const HWND about = Child(N::TBPage, 3);
    const auto at = [this](int twipsX, int twipsY) {
        return MAKELPARAM(Pixels(twipsX), Pixels(twipsY));
    };
    // Label position plus an offset into it, in twips; at 96 DPI this is pixel (157, 96) of the
    // page.
    const LPARAM link = at(360 + 2000, 1320 + 120);
    const LPARAM firstLine = at(360 + 200, 240 + 120);
    const LPARAM bare = at(360 + 200, 3000);
    SendMessageA(about, WM_LBUTTONDOWN, MK_LBUTTON, link);
    SendMessageA(about, WM_LBUTTONUP, 0, link);
    // A press on the bare page followed by a release on the link must not count as a click, so
    // this pair adds nothing to the expected {2, 0}.
    SendMessageA(about, WM_LBUTTONDOWN, MK_LBUTTON, bare);
    SendMessageA(about, WM_LBUTTONUP, 0, link);
    SendMessageA(about, WM_LBUTTONDOWN, MK_LBUTTON, firstLine);
    SendMessageA(about, WM_LBUTTONUP, 0, firstLine);
    EXPECT_EQ(clicked, (std::vector<int>{2, 0}));
}

} // namespace
} // namespace zelvaro
