// The real window under Wine: its frame and size, the stacking of its
// children, and native controls acting as views of the control objects.
#include "app/program_win32.h"

#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/timers_win32.h"
#include "unit/support/case_name.h"
#include "unit/window/main_window_world.h"
#include "win32/engine/engine_test_window.h"

namespace zelvaro {
namespace {

using test::CallLog;
using test::RecordingSettings;
using test::Writes;
using N = ControlName;

class MainWindowWin32Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program.Start());
        window.Show(SW_SHOWNORMAL);
        settings.writes.clear();
    }
    // The window posts a quit when it ends; left in the queue it would end
    // the next message box or pump of this test program at once.
    void TearDown() override {
        if (window.Handle() != nullptr) DestroyWindow(window.Handle());
        MSG quit;
        while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    int Pixels(int twips) const {
        const HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return static_cast<int>(std::lround(twips * dpi / 1440.0));
    }

    RECT RectInClient(HWND child) const {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window.Handle(), reinterpret_cast<::POINT*>(&r), 2);
        return r;
    }

    HWND Child(N name, int16_t index = 0) const { return window.ChildWindow({name, index}); }

    CallLog log;
    RecordingSettings settings{log};
    Program program{GetModuleHandleA(nullptr), settings};
    MainWindowWin32& window = program.Window();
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

// The window and the captions' measurer draw on one set of fonts: after
// start, the strip's caption font is already in the window's cache, and a
// caption measured in the controls' or the version label's font (both made
// as the window starts) makes no new one.
TEST_F(MainWindowWin32Test, TheMeasurerUsesTheFontsTheWindowMade) {
    GdiTextMeasurer& measurer = program.Measurer();
    FontCache& fonts = program.Fonts();
    const std::size_t made = fonts.Size();
    static_cast<void>(fonts.Get(FontSpec{}, measurer.Dpi()));
    EXPECT_EQ(fonts.Size(), made);
    for (const TextFont font : {TextFont::Tahoma9, TextFont::Verdana1125})
        EXPECT_GT(measurer.Measure("Dwell click", DesignedFont(font)).width, 0);
    EXPECT_EQ(fonts.Size(), made);
}

TEST_F(MainWindowWin32Test, PagesStackAroundTheTabStripAndShareOnePlace) {
    std::vector<HWND> order;
    for (HWND w = GetWindow(window.Handle(), GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT))
        if (IsWindowVisible(w)) order.push_back(w);
    EXPECT_EQ(order, (std::vector<HWND>{Child(N::TBPage, 0), Child(N::TBPage, 1),
                                        Child(N::TBPage, 2), Child(N::Tb), Child(N::TBPage, 3)}));
    // The More page and its controls wait for the page's first show.
    for (const ControlLayout& c : MainWindowLayout()) {
        if (c.page == kMorePage || c.ref == ControlRef{N::TBPage, kMorePage}) {
            EXPECT_EQ(window.ChildWindow(c.ref), nullptr) << int(c.ref.name);
        }
    }
    window.Logic().TbClick(5);
    ASSERT_NE(Child(N::TBPage, 4), nullptr);
    EXPECT_EQ(GetWindow(window.Handle(), GW_CHILD), Child(N::TBPage, 4));
    const HWND first = Child(N::TBPage, 4);
    window.Logic().TbClick(1);
    window.Logic().TbClick(5);
    EXPECT_EQ(Child(N::TBPage, 4), first);
    for (int16_t i = 0; i < kPageCount; ++i) {
        const RECT r = RectInClient(Child(N::TBPage, i));
        EXPECT_EQ(r.left, Pixels(240));
        EXPECT_EQ(r.top, Pixels(1560));
        EXPECT_EQ(r.right - r.left, Pixels(5055));
        EXPECT_EQ(r.bottom - r.top, Pixels(4095));
    }
}

// Every windowed control of a page stands where the layout puts it, with its
// caption, and the page stacks them in the layout's order.
TEST_F(MainWindowWin32Test, PageControlsTakeTheirPlacesCaptionsAndStacking) {
    window.Logic().TbClick(5);
    for (int16_t page = 0; page < kPageCount; ++page) {
        const HWND panel = Child(N::TBPage, page);
        std::vector<HWND> expected;
        for (const ControlLayout& c : MainWindowLayout()) {
            if (c.page != page || c.kind == ControlKind::Label) continue;
            const HWND hwnd = window.ChildWindow(c.ref);
            ASSERT_NE(hwnd, nullptr);
            expected.push_back(hwnd);
            EXPECT_EQ(GetParent(hwnd), panel);
            RECT r;
            GetWindowRect(hwnd, &r);
            MapWindowPoints(nullptr, panel, reinterpret_cast<::POINT*>(&r), 2);
            EXPECT_EQ(r.left, Pixels(c.left)) << c.caption;
            EXPECT_EQ(r.top, Pixels(c.top)) << c.caption;
            EXPECT_EQ(r.right - r.left, Pixels(c.width)) << c.caption;
            EXPECT_EQ(r.bottom - r.top, Pixels(c.height)) << c.caption;
            char text[128] = {};
            GetWindowTextA(hwnd, text, sizeof text);
            EXPECT_EQ(std::string(text), c.caption);
        }
        std::vector<HWND> stacked;
        for (HWND w = GetWindow(panel, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT))
            stacked.push_back(w);
        EXPECT_EQ(stacked, expected) << "page " << page;
    }
}

TEST_F(MainWindowWin32Test, TabClickBringsItsPageToTheTop) {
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
    EXPECT_EQ(settings.writes,
              (Writes{{"CHK1", "2"}, {"CHK0", "1"}, {"SPEED", "30"}, {"AUTOcLICKTIME", "1000"}}));
}

TEST_F(MainWindowWin32Test, UserActionsRaiseOneEventEach) {
    // BM_CLICK and WM_CHAR go through the controls as a mouse click and a key would.
    SendMessageA(Child(N::chkEnable, 3), BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(Child(N::chkEnable, 3), BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageA(Child(N::TBPage, 0), WM_HSCROLL, SB_PAGERIGHT,
                 reinterpret_cast<LPARAM>(Child(N::ScrACC)));
    EXPECT_EQ(GetScrollPos(Child(N::ScrACC), SB_CTL), 25);
    SendMessageA(Child(N::txtAC), EM_SETSEL, 3, 3);
    SendMessageA(Child(N::txtAC), WM_CHAR, 'x', 0);
    char text[32] = {};
    GetWindowTextA(Child(N::txtAC), text, sizeof text);
    EXPECT_STREQ(text, "750");
    DWORD start = 99;
    SendMessageA(Child(N::txtAC), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(settings.writes, (Writes{{"CHK3", "1"},
                                       {"CHK0", "1"},
                                       {"SPEED", "25"},
                                       {"AUTOcLICKTIME", "750"},
                                       {"AUTOcLICKTIME", "750"}}));
    EXPECT_EQ(window.Logic().lblChngPC.Caption(), "25%");
}

// Holds keys down in this thread's key state, which the window reads for
// Ctrl and Shift, for as long as it lives.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys) {
        GetKeyboardState(saved_);
        BYTE state[256];
        std::copy(std::begin(saved_), std::end(saved_), state);
        for (int key : keys)
            state[key] = 0x80;
        SetKeyboardState(state);
    }
    ~HeldKeys() { SetKeyboardState(saved_); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE saved_[256] = {};
};

// A key as the message loop hands it to the window before dispatching it.
bool Press(MainWindowWin32& window, WPARAM key, UINT message = WM_KEYDOWN) {
    MSG msg{GetFocus(), message, key, message == WM_SYSKEYDOWN ? 1 << 29 : 0, 0, {0, 0}};
    return window.PreTranslate(msg);
}

TEST_F(MainWindowWin32Test, TabWalkNeverFocusesACoveredControl) {
    // The walk with each page in front, as designed: the strip, the page, then
    // the page's own controls that take the focus.
    const std::vector<ControlRef> orders[] = {
        {{N::Tb}, {N::TBPage, 0}, {N::chkEnable, 0}, {N::ScrACC}},
        {{N::Tb}, {N::TBPage, 1}, {N::chkEnable, 2}, {N::txtAC}, {N::chkEnable, 1}},
        {{N::Tb}, {N::TBPage, 2}, {N::chkEnable, 3}},
        {{N::Tb}, {N::TBPage, 3}},
        {{N::Tb}, {N::TBPage, 4}, {N::txtRadius}, {N::chkMore, 0}, {N::chkMore, 1}},
    };
    for (int16_t tab = 1; tab <= 5; ++tab) {
        window.Logic().TbClick(tab);
        const std::vector<ControlRef>& order = orders[tab - 1];
        for (const bool back : {false, true}) {
            SetFocus(Child(N::Tb));
            std::size_t at = 0;
            for (std::size_t step = 1; step <= 12; ++step) {
                HeldKeys shift = back ? HeldKeys{VK_SHIFT} : HeldKeys{};
                EXPECT_TRUE(Press(window, VK_TAB));
                at = back ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
                EXPECT_EQ(GetFocus(), window.ChildWindow(order[at]))
                    << "tab " << tab << (back ? " Shift+Tab " : " Tab ") << step;
            }
        }
    }
}

TEST_F(MainWindowWin32Test, PageKeysSwitchThePagesAsAClickDoes) {
    const auto front = [this] { return GetWindow(window.Handle(), GW_CHILD); };
    const struct {
        const char* keys;
        std::initializer_list<int> held;
        WPARAM key;
        int16_t page;
    } steps[] = {{"Ctrl+Tab", {VK_CONTROL}, VK_TAB, 1},
                 {"Ctrl+Shift+Tab", {VK_CONTROL, VK_SHIFT}, VK_TAB, 0},
                 {"Ctrl+PageUp wraps", {VK_CONTROL}, VK_PRIOR, 4},
                 {"Ctrl+PageDown wraps", {VK_CONTROL}, VK_NEXT, 0},
                 {"Right", {}, VK_RIGHT, 1},
                 {"End", {}, VK_END, 4},
                 {"Right stays on the last", {}, VK_RIGHT, 4},
                 {"Left", {}, VK_LEFT, 3},
                 {"Home", {}, VK_HOME, 0},
                 {"Left stays on the first", {}, VK_LEFT, 0}};
    SetFocus(Child(N::Tb));
    for (const auto& s : steps) {
        HeldKeys held(s.held);
        EXPECT_TRUE(Press(window, s.key)) << s.keys;
        EXPECT_EQ(front(), Child(N::TBPage, s.page)) << s.keys;
        EXPECT_EQ(window.Logic().FrontPage(), s.page) << s.keys;
        EXPECT_EQ(GetFocus(), Child(N::Tb)) << s.keys;
    }
    // Away from the strip the arrows belong to the focused control.
    SetFocus(Child(N::chkEnable, 0));
    EXPECT_FALSE(Press(window, VK_RIGHT));
    EXPECT_EQ(front(), Child(N::TBPage, 0));
}

TEST_F(MainWindowWin32Test, ASwitchThatCoversTheFocusedControlMovesTheFocusToTheStrip) {
    SetFocus(Child(N::ScrACC));
    {
        HeldKeys ctrl{VK_CONTROL};
        EXPECT_TRUE(Press(window, VK_TAB));
    }
    EXPECT_EQ(GetFocus(), Child(N::Tb));
    // A click on a tab does the same.
    SetFocus(Child(N::txtAC));
    window.Logic().TbClick(3);
    EXPECT_EQ(GetFocus(), Child(N::Tb));
}

TEST_F(MainWindowWin32Test, AccessKeysReachTheirControlWhileItsPageIsInFront) {
    SetFocus(Child(N::Tb));
    EXPECT_FALSE(Press(window, 'A', WM_SYSKEYDOWN));
    EXPECT_EQ(GetFocus(), Child(N::Tb));
    EXPECT_TRUE(Press(window, 'B', WM_SYSKEYDOWN));
    EXPECT_EQ(GetFocus(), Child(N::ScrACC));
    window.Logic().TbClick(2);
    EXPECT_FALSE(Press(window, 'B', WM_SYSKEYDOWN));
    EXPECT_TRUE(Press(window, 'A', WM_SYSKEYDOWN));
    EXPECT_EQ(GetFocus(), Child(N::txtAC));
    // On the More page: the radius by its label; a box's own key also clicks it.
    window.Logic().TbClick(5);
    EXPECT_TRUE(Press(window, 'R', WM_SYSKEYDOWN));
    EXPECT_EQ(GetFocus(), Child(N::txtRadius));
    EXPECT_TRUE(Press(window, 'C', WM_SYSKEYDOWN));
    EXPECT_EQ(GetFocus(), Child(N::chkMore, 0));
    EXPECT_EQ(SendMessageA(Child(N::chkMore, 0), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(settings.writes, (Writes{{"DWELLRING", "1"}}));
}

// The radius box writes what is typed, held to its range, and shows the
// value in range once the focus leaves it.
TEST_F(MainWindowWin32Test, TheRadiusBoxIsCorrectedWhenLeft) {
    window.Logic().TbClick(5);
    const HWND edit = Child(N::txtRadius);
    SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("64"));
    const auto shown = [edit] {
        char text[16] = {};
        GetWindowTextA(edit, text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ(shown(), "64");
    EXPECT_EQ(settings.writes, (Writes{{"DWELLRADIUS", "50"}}));
    SetFocus(Child(N::Tb));
    EXPECT_EQ(shown(), "50");
    EXPECT_EQ(settings.writes, (Writes{{"DWELLRADIUS", "50"}}));
}

TEST_F(MainWindowWin32Test, PressAndReleaseOnALabelClickIt) {
    std::vector<int> clicked;
    for (std::size_t i = 0; i < window.Logic().Label2.size(); ++i)
        window.Logic().Label2[i].Click = [&clicked, i] { clicked.push_back(int(i)); };
    const HWND about = Child(N::TBPage, 3);
    const auto at = [this](int twipsX, int twipsY) {
        return MAKELPARAM(Pixels(twipsX), Pixels(twipsY));
    };
    const LPARAM link = at(360 + 2000, 1320 + 120);
    const LPARAM firstLine = at(360 + 200, 240 + 120);
    const LPARAM bare = at(360 + 200, 3000);
    SendMessageA(about, WM_LBUTTONDOWN, MK_LBUTTON, link);
    SendMessageA(about, WM_LBUTTONUP, 0, link);
    SendMessageA(about, WM_LBUTTONDOWN, MK_LBUTTON, bare);
    SendMessageA(about, WM_LBUTTONUP, 0, link);
    SendMessageA(about, WM_LBUTTONDOWN, MK_LBUTTON, firstLine);
    SendMessageA(about, WM_LBUTTONUP, 0, firstLine);
    EXPECT_EQ(clicked, (std::vector<int>{2, 0}));
}

TEST_F(MainWindowWin32Test, StartsWithTheFocusOnTheTabStrip) {
    EXPECT_EQ(GetFocus(), Child(N::Tb));
}

TEST_F(MainWindowWin32Test, EachBoxStartsItsTimerAtItsOwnInterval) {
    const Win32Timers* timers = window.EngineTimers();
    ASSERT_NE(timers, nullptr);
    for (int16_t i = 0; i < Win32Timers::kCount; ++i) {
        EXPECT_EQ(timers->Interval(i), 0u) << "timer " << i;
        window.Logic().chkEnable[static_cast<std::size_t>(i)].SetValue(1);
        EXPECT_TRUE(timers->Enabled(i)) << "timer " << i;
        EXPECT_EQ(timers->Interval(i), static_cast<uint32_t>(test::kTimerIntervals[i]))
            << "timer " << i;
    }
}

// This test program carries no banner, so the version label lies on the
// button face; a white pixel there can only be the label's text.
TEST_F(MainWindowWin32Test, VersionLabelIsDrawnWhite) {
    const COLORREF white = RGB(255, 255, 255);
    ASSERT_NE(GetSysColor(COLOR_BTNFACE), white);
    const HWND main = window.Handle();
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const RECT label{Pixels(240), Pixels(360), Pixels(240 + 1005), Pixels(360 + 270)};
    const HDC dc = GetDC(main);
    int whitePixels = 0;
    int read = 0;
    for (int y = label.top; y < label.bottom; ++y)
        for (int x = label.left; x < label.right; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            if (c == CLR_INVALID) continue;
            ++read;
            if (c == white) ++whitePixels;
        }
    ReleaseDC(main, dc);
    ASSERT_GT(read, 0) << "the window's pixels could not be read";
    EXPECT_GT(whitePixels, 0);
}

// Real input: a press and a release of the left button at a screen point.
void ClickAt(::POINT at) {
    ASSERT_TRUE(SetCursorPos(at.x, at.y));
    INPUT input[2] = {};
    input[0].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].type = INPUT_MOUSE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(SendInput(2, input, sizeof input[0]), 2u);
}

// Handles messages until the condition holds; false when it still does not
// after some seconds, which only bounds a failing run.
template <class Done> bool PumpUntil(Done done) {
    const ULONGLONG giveUp = GetTickCount64() + 10000;
    while (!done()) {
        if (GetTickCount64() > giveUp) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return true;
}

// Two clicks in quick succession on the web link, made by the system from
// real button input: one Click and one DblClick, so the address opens once.
TEST_F(MainWindowWin32Test, DoubleClickOnTheLinkIsOneClickAndOneDblClick) {
    int clicks = 0;
    int dblClicks = 0;
    Label& link = window.Logic().Label2[2];
    link.Click = [&clicks] { ++clicks; };
    link.DblClick = [&dblClicks] { ++dblClicks; };
    window.Logic().TbClick(4);
    SetForegroundWindow(window.Handle());
    const HWND about = Child(N::TBPage, 3);
    ::POINT at{Pixels(360 + 2000), Pixels(1320 + 120)};
    ClientToScreen(about, &at);
    ASSERT_EQ(WindowFromPoint(at), about);
    ClickAt(at);
    ClickAt(at);
    // Each press is one of the two events.
    EXPECT_TRUE(PumpUntil([&] { return clicks + dblClicks >= 2; }));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dblClicks, 1);
}

// Sets the user's separators for the time of a test and puts the old ones
// back afterwards, as the prefix is shared by the tests that follow.
class UserSeparators {
public:
    UserSeparators() {
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal_, sizeof decimal_);
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands_, sizeof thousands_);
    }
    ~UserSeparators() { Set(decimal_, thousands_); }
    UserSeparators(const UserSeparators&) = delete;
    UserSeparators& operator=(const UserSeparators&) = delete;

    static void Set(const char* decimal, const char* thousands) {
        SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal);
        SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousands);
    }

private:
    char decimal_[8] = ".";
    char thousands_[8] = ",";
};

TEST_F(MainWindowWin32Test, NewRegionalSettingsAreReadWhenWindowsAnnouncesThem) {
    UserSeparators restore;
    const auto announce = [this](const char* area) {
        SendMessageA(window.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(area));
    };
    UserSeparators::Set(".", ",");
    announce("intl");
    window.Logic().txtAC.SetText("1.500");
    EXPECT_EQ(window.Logic().ACC2(), 2);
    UserSeparators::Set(",", ".");
    announce("Policy"); // another area: nothing is read
    EXPECT_EQ(window.Logic().ACC2(), 2);
    announce("intl");
    EXPECT_EQ(window.Logic().ACC2(), 1500);
    EXPECT_EQ(window.Logic().txtAC.Text(), "1.500");
}

// Only a resume makes the engine's next tick a mere reading of the cursor:
// a dwell count that grows with each tick at rest stands still for it.
TEST_F(MainWindowWin32Test, AResumeReachesTheEngineAndASuspendDoesNot) {
    MouseEngine& engine = window.Logic().Engine();
    for (const auto& [event, resumes] :
         {std::pair{PBT_APMSUSPEND, false}, std::pair{PBT_APMRESUMEAUTOMATIC, true},
          std::pair{PBT_APMRESUMESUSPEND, false}}) {
        engine.Timer(1);
        engine.Timer(1);
        const int32_t before = engine.State().StillTime;
        ASSERT_GT(before, 0) << "the cursor did not rest";
        SendMessageA(window.Handle(), WM_POWERBROADCAST, event, 0);
        engine.Timer(1);
        EXPECT_EQ(engine.State().StillTime == before, resumes) << event;
    }
}

// Sets system colours for as long as it lives; the old ones come back after.
class SchemeColours {
public:
    SchemeColours(std::initializer_list<std::pair<int, COLORREF>> colours) {
        for (const auto& [element, colour] : colours) {
            elements_.push_back(element);
            old_.push_back(GetSysColor(element));
            new_.push_back(colour);
        }
        SetSysColors(static_cast<int>(elements_.size()), elements_.data(), new_.data());
    }
    ~SchemeColours() {
        SetSysColors(static_cast<int>(elements_.size()), elements_.data(), old_.data());
    }
    SchemeColours(const SchemeColours&) = delete;
    SchemeColours& operator=(const SchemeColours&) = delete;

private:
    std::vector<int> elements_;
    std::vector<COLORREF> old_, new_;
};

// How many pixels of each colour a window shows in a rectangle of its client area.
std::map<COLORREF, int> ColoursIn(HWND window, const RECT& r) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::map<COLORREF, int> seen;
    const HDC dc = GetDC(window);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            if (c != CLR_INVALID) ++seen[c];
        }
    ReleaseDC(window, dc);
    return seen;
}

// The Accelerator box's caption (right of its square) and the painted label
// "&By percentage:" show both the scheme's dark and its light colour.
TEST_F(MainWindowWin32Test, InALightOnDarkSchemeThePageCaptionsStandOut) {
    const COLORREF light = RGB(255, 255, 255);
    const COLORREF dark = RGB(0, 0, 0);
    // Wine reports high contrast as off, so the contrast rule is what acts.
    SchemeColours scheme{{COLOR_BTNTEXT, light},
                         {COLOR_BTNFACE, dark},
                         {COLOR_WINDOW, dark},
                         {COLOR_WINDOWTEXT, light}};
    SendMessageA(window.Handle(), WM_SYSCOLORCHANGE, 0, 0);
    RECT box;
    GetClientRect(Child(N::chkEnable, 0), &box);
    box.left += Pixels(300);
    const RECT label{Pixels(360), Pixels(360), Pixels(360 + 2535), Pixels(360 + 255)};
    for (const auto& [where, r] :
         {std::pair{Child(N::chkEnable, 0), box}, std::pair{Child(N::TBPage, 0), label}}) {
        const std::map<COLORREF, int> seen = ColoursIn(where, r);
        EXPECT_GT(seen.count(dark) ? seen.at(dark) : 0, 0) << "no dark background";
        EXPECT_GT(seen.count(light) ? seen.at(light) : 0, 0) << "no light text";
    }
}

// The button text stays dark, so only the high-contrast flag can turn the
// pages to the scheme's window colours; the query stands in for the
// desktop's setting, which Wine keeps off.
TEST_F(MainWindowWin32Test, UnderHighContrastThePagesTakeTheSchemesWindowColours) {
    ASSERT_LT(GetRValue(GetSysColor(COLOR_BTNTEXT)), 0x70);
    const COLORREF background = RGB(0, 0, 0x80);
    const COLORREF text = RGB(0xFF, 0xFF, 0);
    SchemeColours scheme{{COLOR_WINDOW, background}, {COLOR_WINDOWTEXT, text}};
    bool high = true;
    window.SetHighContrastQuery([&high] { return high; });
    const RECT bare{Pixels(360), Pixels(2400), Pixels(3000), Pixels(3000)};
    const RECT label{Pixels(360), Pixels(360), Pixels(360 + 2535), Pixels(360 + 255)};
    for (const bool on : {true, false}) {
        high = on;
        SendMessageA(window.Handle(), WM_SYSCOLORCHANGE, 0, 0);
        const COLORREF page = on ? background : RGB(255, 255, 255);
        const std::map<COLORREF, int> seen = ColoursIn(Child(N::TBPage, 0), bare);
        EXPECT_EQ(seen.size(), 1u) << "high contrast " << on;
        EXPECT_EQ(seen.count(page), 1u) << "high contrast " << on;
        const std::map<COLORREF, int> caption = ColoursIn(Child(N::TBPage, 0), label);
        EXPECT_EQ(caption.count(text), on ? 1u : 0u) << "high contrast " << on;
        EXPECT_EQ(caption.count(page), 1u) << "high contrast " << on;
    }
}

TEST_F(MainWindowWin32Test, WithTheDefaultSchemeThePagesStayWhite) {
    ASSERT_LT(GetRValue(GetSysColor(COLOR_BTNTEXT)), 0x70);
    SendMessageA(window.Handle(), WM_SYSCOLORCHANGE, 0, 0);
    // A bare place of the Accelerator page, and its box's caption.
    const RECT bare{Pixels(360), Pixels(2400), Pixels(3000), Pixels(3000)};
    const std::map<COLORREF, int> page = ColoursIn(Child(N::TBPage, 0), bare);
    EXPECT_EQ(page.size(), 1u);
    EXPECT_TRUE(page.count(RGB(255, 255, 255)));
    RECT box;
    GetClientRect(Child(N::chkEnable, 0), &box);
    box.left += Pixels(300);
    const std::map<COLORREF, int> caption = ColoursIn(Child(N::chkEnable, 0), box);
    EXPECT_TRUE(caption.count(RGB(255, 255, 255)));
    EXPECT_TRUE(caption.count(GetSysColor(COLOR_BTNTEXT)));
}

// The painted labels are no windows, so the scroll bar and the text box carry
// the names those labels give them, over their standard objects.
TEST_F(MainWindowWin32Test, ScreenReadersFindTheNamesOfTheLabelledControls) {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    const struct {
        N name;
        const wchar_t* accessibleName;
        const wchar_t* description; // null: the standard one
    } cases[] = {{N::ScrACC, L"By percentage", nullptr}, {N::txtAC, L"After", L"milliseconds"}};
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    for (const auto& c : cases) {
        IAccessible* acc = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(Child(c.name), static_cast<DWORD>(OBJID_CLIENT),
                                             IID_IAccessible, reinterpret_cast<void**>(&acc)),
                  S_OK);
        BSTR text = nullptr;
        EXPECT_EQ(acc->get_accName(self, &text), S_OK);
        EXPECT_STREQ(text, c.accessibleName);
        SysFreeString(text);
        if (c.description != nullptr) {
            text = nullptr;
            EXPECT_EQ(acc->get_accDescription(self, &text), S_OK);
            EXPECT_STREQ(text, c.description);
            SysFreeString(text);
        }
        // Everything else is the standard object's.
        IAccessible* standard = nullptr;
        ASSERT_EQ(CreateStdAccessibleObject(Child(c.name), OBJID_CLIENT, IID_IAccessible,
                                            reinterpret_cast<void**>(&standard)),
                  S_OK);
        VARIANT role, standardRole;
        VariantInit(&role);
        VariantInit(&standardRole);
        EXPECT_EQ(acc->get_accRole(self, &role), S_OK);
        EXPECT_EQ(standard->get_accRole(self, &standardRole), S_OK);
        EXPECT_EQ(role.lVal, standardRole.lVal);
        standard->Release();
        acc->Release();
    }
    CoUninitialize();
}

TEST_F(MainWindowWin32Test, DelayBoxHasNoLengthLimitOfItsOwn) {
    // 0x7FFFFFFE is the most a single-line edit control can be given.
    EXPECT_EQ(SendMessageA(Child(N::txtAC), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

// Answers the quit question from inside its modal loop: a thread timer finds
// the box, notes its text and owner, and presses the given button.
class QuitAnswerer {
public:
    // Instead of a button: Enter, which takes the box's default button.
    static constexpr int kEnter = 0;

    explicit QuitAnswerer(int button) : button_(button) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 20, &QuitAnswerer::Tick);
    }
    ~QuitAnswerer() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    QuitAnswerer(const QuitAnswerer&) = delete;
    QuitAnswerer& operator=(const QuitAnswerer&) = delete;

    int asked = 0;
    std::string text;
    HWND owner = nullptr;
    // Runs while the box is open, before the answer.
    std::function<void()> whileOpen;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        // This test program has no version block, so the box has no title.
        const HWND box = FindWindowA("#32770", nullptr);
        if (box == nullptr || current_ == nullptr || !IsWindowVisible(box)) return;
        char buffer[256] = {};
        GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
        ++current_->asked;
        current_->text = buffer;
        current_->owner = GetWindow(box, GW_OWNER);
        if (current_->whileOpen) current_->whileOpen();
        if (current_->button_ == kEnter) {
            // The box's message loop hands Enter to its dialog handling.
            const HWND focus = GetFocus();
            const HWND to = focus != nullptr && IsChild(box, focus) ? focus : box;
            PostMessageA(to, WM_KEYDOWN, VK_RETURN, 0);
            PostMessageA(to, WM_KEYUP, VK_RETURN, 0xC0000001);
        } else {
            PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(current_->button_), 0);
        }
    }

    static inline QuitAnswerer* current_ = nullptr;
    int button_;
    UINT_PTR timer_ = 0;
};

// The block reason the window sets and removes, as the system would see it.
std::vector<std::string> blockReasonCalls;
HWND blockReasonWindow = nullptr;

BOOL WINAPI RecordBlockReason(HWND window, LPCWSTR reason) {
    blockReasonWindow = window;
    std::string text;
    for (const wchar_t* c = reason; *c != L'\0'; ++c)
        text += *c < 0x80 ? static_cast<char>(*c) : '?';
    blockReasonCalls.push_back("set " + text);
    return TRUE;
}

BOOL WINAPI RecordBlockReasonRemoved(HWND window) {
    blockReasonCalls.push_back(window == blockReasonWindow ? "removed" : "removed elsewhere");
    return TRUE;
}

enum class CloseRequest { Close, SessionEnd, CloseInsideATick };

struct QuitCase {
    const char* name;
    CloseRequest request;
    bool hidden; // minimised to the notification area
    int button;
    bool closes;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitQuestionWin32Test : public MainWindowWin32Test,
                              public ::testing::WithParamInterface<QuitCase> {};

// Every close request asks, shown or hidden; only Yes lets the window go,
// also when the request arrives in the pump of a running tick. At the end of
// the session the question's text is the reason Windows shows while the
// program waits for the answer, and it goes with either answer.
TEST_P(QuitQuestionWin32Test, AsksAndOnlyYesEndsTheWindow) {
    const QuitCase& c = GetParam();
    const HWND main = window.Handle();
    if (c.hidden) ShowWindow(main, SW_HIDE);
    window.Logic().chkEnable[3].SetValue(1);
    window.SetShutdownBlockCalls({&RecordBlockReason, &RecordBlockReasonRemoved});
    blockReasonCalls.clear();
    blockReasonWindow = nullptr;
    const std::string question = window.Logic().QuitQuestion();

    QuitAnswerer answerer(c.button);
    std::vector<std::string> whileOpen;
    answerer.whileOpen = [&] { whileOpen = blockReasonCalls; };
    switch (c.request) {
    case CloseRequest::Close:
        SendMessageA(main, WM_CLOSE, 0, 0);
        break;
    case CloseRequest::SessionEnd: {
        const LRESULT mayEnd = SendMessageA(main, WM_QUERYENDSESSION, 0, 0);
        EXPECT_EQ(mayEnd != FALSE, c.closes);
        SendMessageA(main, WM_ENDSESSION, mayEnd, 0);
        break;
    }
    case CloseRequest::CloseInsideATick:
        // Channel 3 pumps at the end of its tick; the close waits there.
        PostMessageA(main, WM_CLOSE, 0, 0);
        SendMessageA(main, WM_TIMER, Win32Timers::TimerId(3), 0);
        break;
    }

    EXPECT_EQ(answerer.asked, 1);
    EXPECT_EQ(answerer.text,
              "Are you sure you want to quit " + window.Logic().Info().productName + "?");
    // A hidden owner would keep the question off the screen.
    EXPECT_EQ(answerer.owner, c.hidden ? nullptr : main);
    EXPECT_EQ(IsWindow(main) == FALSE, c.closes);
    EXPECT_EQ(window.Handle() == nullptr, c.closes);
    if (c.request == CloseRequest::SessionEnd) {
        EXPECT_EQ(blockReasonWindow, main);
        EXPECT_EQ(whileOpen, std::vector<std::string>{"set " + question});
        EXPECT_EQ(blockReasonCalls, (std::vector<std::string>{"set " + question, "removed"}));
    } else {
        EXPECT_EQ(blockReasonCalls, std::vector<std::string>{});
    }
}

// Asked while the window is hidden, the question has no owner, so the window
// would take input when it comes back from the tray. Here it comes back while
// the question is open; a click on a check box, then one on No, both real
// input: the box must stay as it was, and the window takes input again after.
class HiddenQuestion {
public:
    explicit HiddenQuestion(HWND main, HWND checkBox) : main_(main), checkBox_(checkBox) {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 20, &HiddenQuestion::Tick);
    }
    ~HiddenQuestion() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    HiddenQuestion(const HiddenQuestion&) = delete;
    HiddenQuestion& operator=(const HiddenQuestion&) = delete;

    bool enabledWhileAsked = true;
    bool answeredByInput = true;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        HiddenQuestion* self = current_;
        const HWND box = FindWindowA("#32770", nullptr);
        if (self == nullptr || box == nullptr || !IsWindowVisible(box)) return;
        if (++self->ticks_ == 1) {
            // Back from the tray, as a double click on the icon brings it.
            ShowWindow(self->main_, SW_SHOWNORMAL);
            self->enabledWhileAsked = IsWindowEnabled(self->main_) != FALSE;
            RECT r;
            GetWindowRect(self->checkBox_, &r);
            ClickAt({r.left + 5, (r.top + r.bottom) / 2});
            GetWindowRect(GetDlgItem(box, IDNO), &r);
            // Input is taken in order: No answers after the check box click.
            ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        } else if (self->ticks_ == 250) {
            // The input never reached the box; answer so that the test ends.
            self->answeredByInput = false;
            PostMessageA(box, WM_COMMAND, IDNO, 0);
        }
    }

    static inline HiddenQuestion* current_ = nullptr;
    HWND main_;
    HWND checkBox_;
    int ticks_ = 0;
    UINT_PTR timer_ = 0;
};

TEST_F(MainWindowWin32Test, QuestionAskedWhileHiddenKeepsTheWindowFromInput) {
    const HWND main = window.Handle();
    SetWindowPos(main, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(main, SW_HIDE);
    {
        HiddenQuestion question(main, Child(N::chkEnable, 0));
        SendMessageA(main, WM_CLOSE, 0, 0);
        EXPECT_FALSE(question.enabledWhileAsked);
        EXPECT_TRUE(question.answeredByInput);
    }
    EXPECT_TRUE(IsWindow(main));
    EXPECT_EQ(window.Logic().chkEnable[0].Value(), 0);
    EXPECT_EQ(settings.writes, Writes{});
    EXPECT_TRUE(IsWindowEnabled(main));
}

INSTANTIATE_TEST_SUITE_P(
    Requests, QuitQuestionWin32Test,
    ::testing::Values(
        QuitCase{"CloseNo", CloseRequest::Close, false, IDNO, false},
        QuitCase{"CloseYes", CloseRequest::Close, false, IDYES, true},
        QuitCase{"CloseEnterIsYes", CloseRequest::Close, false, QuitAnswerer::kEnter, true},
        QuitCase{"HiddenCloseNo", CloseRequest::Close, true, IDNO, false},
        QuitCase{"HiddenSessionEndNo", CloseRequest::SessionEnd, true, IDNO, false},
        QuitCase{"HiddenSessionEndYes", CloseRequest::SessionEnd, true, IDYES, true},
        QuitCase{"InsideATickNo", CloseRequest::CloseInsideATick, false, IDNO, false},
        QuitCase{"InsideATickYes", CloseRequest::CloseInsideATick, false, IDYES, true}),
    test::CaseName);

// The calls are looked up in user32 at run time; with the system's own, the
// end of the session still asks and answers as before.
TEST_F(MainWindowWin32Test, SystemBlockReasonCallsAreFoundAndTheQuestionStillAnswers) {
    const ShutdownBlockCalls calls = SystemShutdownBlockCalls();
    EXPECT_NE(calls.create, nullptr);
    EXPECT_NE(calls.destroy, nullptr);
    window.SetShutdownBlockCalls(calls);
    QuitAnswerer answerer(IDNO);
    EXPECT_EQ(SendMessageA(window.Handle(), WM_QUERYENDSESSION, 0, 0), FALSE);
    EXPECT_EQ(answerer.asked, 1);
    EXPECT_TRUE(IsWindow(window.Handle()));
}

// What the dwell wait's test sees from outside the wait: the question's
// answer, and whether the pointer had to move to end the wait.
struct WaitWatch {
    std::atomic<bool> answered{false};
    std::atomic<bool> moved{false};
    std::atomic<bool> answeredBeforeTheMove{false};
    std::atomic<bool> done{false};
    QuitAnswerer* answerer = nullptr;
    HWND main = nullptr;
};

WaitWatch* watch = nullptr;

void CALLBACK PostClose(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    PostMessageA(watch->main, WM_CLOSE, 0, 0);
}

void CALLBACK NoteAnswer(HWND, UINT, UINT_PTR, DWORD) {
    if (watch->answerer->asked > 0) watch->answered = true;
}

struct DwellWaitCase {
    const char* name;
    int button;
    bool closes;
};

void PrintTo(const DwellWaitCase& c, std::ostream* os) {
    *os << c.name;
}

class DwellWaitWin32Test : public MainWindowWin32Test,
                           public ::testing::WithParamInterface<DwellWaitCase> {};

// After a dwell click the pointer rests, often for minutes, and the engine
// waits for it to leave. A close request posted meanwhile brings the question
// at once: No leaves the wait going until the pointer moves, and the engine
// as it was; Yes ends the wait and the window without the pointer moving.
TEST_P(DwellWaitWin32Test, ACloseRequestDuringTheWaitIsAnsweredAtOnce) {
    const DwellWaitCase& c = GetParam();
    // The click lands on a window of the test's own, away from the main one.
    test::EngineTestWindow target(700, 480, 120, 120, true);
    for (int i = 0; i < 30; ++i) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(10);
    }
    const ::POINT spot{760, 540};
    SetCursorPos(spot.x, spot.y);
    MainWindow& logic = window.Logic();
    logic.txtAC.SetText("50");
    logic.chkEnable[1].SetValue(1);
    settings.writes.clear();

    QuitAnswerer answerer(c.button);
    WaitWatch w;
    w.answerer = &answerer;
    w.main = window.Handle();
    watch = &w;
    const UINT_PTR close = SetTimer(nullptr, 0, 300, &PostClose);
    const UINT_PTR note = SetTimer(nullptr, 0, 20, &NoteAnswer);
    // Moves the pointer off both axes once the question was answered, or
    // after a long while, so that a wait that answers nothing still ends.
    std::thread mover([&w, spot] {
        for (int i = 0; i < 800 && !w.answered && !w.done; ++i)
            Sleep(10);
        if (w.done) return;
        Sleep(400);
        if (w.done) return;
        w.answeredBeforeTheMove = w.answered.load();
        SetCursorPos(spot.x + 30, spot.y + 30);
        w.moved = true;
    });

    // The first tick stores the position; the second finds it still and clicks.
    SendMessageA(w.main, WM_TIMER, Win32Timers::TimerId(1), 0);
    SendMessageA(w.main, WM_TIMER, Win32Timers::TimerId(1), 0);
    w.done = true;
    mover.join();
    KillTimer(nullptr, close);
    KillTimer(nullptr, note);
    watch = nullptr;

    EXPECT_EQ(answerer.asked, 1);
    EXPECT_EQ(IsWindow(w.main) == FALSE, c.closes);
    MSG quit;
    // A window that ended leaves its quit for the main loop, which then ends.
    EXPECT_EQ(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE, c.closes);
    if (c.closes) {
        EXPECT_FALSE(w.moved) << "the wait went on after the window was gone";
    } else {
        EXPECT_TRUE(w.moved) << "the wait ended before the pointer left";
        EXPECT_TRUE(w.answeredBeforeTheMove) << "the question waited for the pointer";
        const EngineState state = logic.Engine().State();
        EXPECT_EQ(state.StillTime, 0);
        EXPECT_EQ(state.LastX, spot.x + 30);
        EXPECT_EQ(state.LastY, spot.y + 30);
        EXPECT_EQ(logic.chkEnable[1].Value(), 1);
        EXPECT_TRUE(logic.TimZOR[1].Enabled());
        EXPECT_TRUE(settings.writes.empty());
        // No further dwell click on the resting pointer while the presses arrive.
        logic.chkEnable[1].SetValue(0);
    }
    for (int i = 0; i < 200 && target.buttons.size() < 2; ++i) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, WM_QUIT - 1, PM_REMOVE))
            DispatchMessageA(&msg);
        while (PeekMessageA(&msg, nullptr, WM_QUIT + 1, 0xFFFFFFFF, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(10);
    }
    EXPECT_EQ(target.buttons.size(), 2u) << "one click, and only one";
}

INSTANTIATE_TEST_SUITE_P(Answers, DwellWaitWin32Test,
                         ::testing::Values(DwellWaitCase{"No", IDNO, false},
                                           DwellWaitCase{"Yes", IDYES, true}),
                         test::CaseName);

} // namespace
} // namespace zelvaro
