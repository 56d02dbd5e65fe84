// The window at the desktop's scale, and moved to a monitor of another scale:
// every windowed control, the banner and the version label follow the twips
// at that resolution. CTest runs this file again in prefixes whose desktop is
// at 120, 144 and 192 DPI.
#include "app/program_win32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "unit/window/main_window_world.h"
#include "win32/window/icon_width.h"
#include "window/window_view_rules.h"

namespace zelvaro::test {
namespace {

using N = ControlName;

// The test's own reading of twips at a resolution: each value on its own,
// halves to even.
int Px(double twips, int dpi) {
    return static_cast<int>(std::nearbyint(twips * dpi / 1440.0));
}

int DesktopDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The first few pixels where two pictures of the same width differ.
void ExpectSamePicture(const std::vector<Rgb>& a, const std::vector<Rgb>& b, int width,
                       const std::string& when) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (!(a[i] == b[i]) && differing++ < 5)
            ADD_FAILURE() << "pixel (" << i % width << "," << i / width << ") differs " << when;
}

class MainWindowDpi : public ::testing::Test {
protected:
    void SetUp() override {
        // The prefix this run was meant for must really be at its scale.
        if (const char* wanted = std::getenv("ZELVARO_PREFIX_DPI")) {
            ASSERT_EQ(DesktopDpi(), std::atoi(wanted));
        }
        ASSERT_TRUE(program.Start());
        window.Show(SW_SHOWNORMAL);
        Settle();
    }
    void TearDown() override {
        if (window.Handle() != nullptr) DestroyWindow(window.Handle());
        MSG quit;
        while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    void Settle() {
        RedrawWindow(window.Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    // What the window's client area shows, row by row from the top.
    std::vector<Rgb> Capture(int& width, int& height) {
        RECT client;
        GetClientRect(window.Handle(), &client);
        width = client.right;
        height = client.bottom;
        const HDC screen = GetDC(window.Handle());
        const HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        GdiFlush();
        std::vector<Rgb> pixels;
        const auto* p = static_cast<const uint32_t*>(bits);
        for (int i = 0; i < width * height; ++i)
            pixels.push_back({static_cast<int>((p[i] >> 16) & 0xFF),
                              static_cast<int>((p[i] >> 8) & 0xFF), static_cast<int>(p[i] & 0xFF)});
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(window.Handle(), screen);
        return pixels;
    }

    void ExpectLayoutAt(int dpi) {
        RECT client;
        GetClientRect(window.Handle(), &client);
        EXPECT_EQ(client.right, Px(kClientWidth, dpi)) << dpi;
        EXPECT_EQ(client.bottom, Px(kClientHeight, dpi)) << dpi;
        int checked = 0;
        for (const ControlLayout& c : MainWindowLayout()) {
            const HWND hwnd = window.ChildWindow(c.ref);
            if (hwnd == nullptr) continue;
            RECT r;
            GetWindowRect(hwnd, &r);
            MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<::POINT*>(&r), 2);
            const std::string what = std::string(c.caption) + " at " + std::to_string(dpi);
            // The portable rule every view places its rows by.
            EXPECT_EQ(PixelRect({r.left, r.top, r.right, r.bottom}), ControlPixels(c, dpi)) << what;
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }

    // The banner's band: dark greys up to its foot at the far right, where no
    // control covers it, and the button face between its foot and the strip.
    void ExpectBannerAt(int dpi) {
        int w = 0, h = 0;
        const std::vector<Rgb> shot = Capture(w, h);
        const int foot = Px(930, dpi);
        for (const int x : {w - 1, w - 3, w / 2 + 40})
            for (const int y : {1, foot / 2, foot - 2, foot - 1}) {
                const Rgb p = shot[static_cast<std::size_t>(y * w + x)];
                EXPECT_TRUE(p.r == p.g && p.g == p.b && p.r <= 80)
                    << "(" << x << "," << y << ") at " << dpi << ": " << p.r << "," << p.g << ","
                    << p.b;
            }
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const Rgb below{GetRValue(face), GetGValue(face), GetBValue(face)};
        if (foot + 1 < Px(1080, dpi)) {
            EXPECT_EQ(shot[static_cast<std::size_t>((foot + 1) * w + w - 3)], below) << dpi;
        }
    }

    // The version label's white text lies on the banner, all of it.
    void ExpectVersionOnBannerAt(int dpi) {
        int w = 0, h = 0;
        const std::vector<Rgb> shot = Capture(w, h);
        const int foot = Px(930, dpi);
        const int strip = Px(1080, dpi);
        int white = 0;
        for (int y = 0; y < strip; ++y)
            for (int x = 0; x < w; ++x) {
                if (!(shot[static_cast<std::size_t>(y * w + x)] == Rgb{255, 255, 255})) continue;
                ++white;
                EXPECT_LT(y, foot) << "white at (" << x << "," << y << ") below the banner";
            }
        EXPECT_GT(white, 0) << "no white text above the strip at " << dpi;
    }

    // The icon the system shows: the window's own, else its class's.
    HICON WindowIcon(WPARAM which) const {
        const HWND hwnd = window.Handle();
        if (const auto own = reinterpret_cast<HICON>(SendMessageA(hwnd, WM_GETICON, which, 0)))
            return own;
        return reinterpret_cast<HICON>(
            GetClassLongPtrA(hwnd, which == ICON_BIG ? GCLP_HICON : GCLP_HICONSM));
    }

    CallLog log;
    RecordingSettings settings{log};
    Program program{GetModuleHandleA(nullptr), settings};
    MainWindowWin32& window = program.Window();
};

// The system's message for a window moved to a monitor at another scale: the
// frame for the designed client area there, its corner `shift` pixels away
// from where the window is now (the system moves a window as it rescales it).
RECT SendDpiChanged(HWND hwnd, int dpi, ::POINT shift = {0, 0}) {
    RECT frame;
    GetWindowRect(hwnd, &frame);
    RECT suggested{0, 0, Px(kClientWidth, dpi), Px(kClientHeight, dpi)};
    AdjustWindowRectEx(&suggested, GetWindowLongA(hwnd, GWL_STYLE), FALSE,
                       GetWindowLongA(hwnd, GWL_EXSTYLE));
    OffsetRect(&suggested, frame.left - suggested.left + shift.x,
               frame.top - suggested.top + shift.y);
    SendMessageA(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    return suggested;
}

TEST_F(MainWindowDpi, ControlsBannerAndVersionLabelAtTheDesktopsScale) {
    const int dpi = DesktopDpi();
    ExpectLayoutAt(dpi);
    ExpectBannerAt(dpi);
    ExpectVersionOnBannerAt(dpi);
}

TEST_F(MainWindowDpi, IconsComeAtTheSizesTheSystemShowsThem) {
    const auto icon = [this](WPARAM which) { return WindowIcon(which); };
    // The small one is also the notification area's.
    EXPECT_EQ(IconWidth(icon(ICON_SMALL)), GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(IconWidth(icon(ICON_BIG)), GetSystemMetrics(SM_CXICON));
}

TEST_F(MainWindowDpi, TheCaptionAndTaskbarIconsFollowAChangeOfScale) {
    const int start = DesktopDpi();
    const int other = start == 96 ? 192 : 96;
    const auto scaled = [start](int metric, int dpi) {
        return MulDiv(GetSystemMetrics(metric), dpi, start);
    };
    SendDpiChanged(window.Handle(), other);
    Settle();
    EXPECT_EQ(IconWidth(WindowIcon(ICON_SMALL)), scaled(SM_CXSMICON, other));
    EXPECT_EQ(IconWidth(WindowIcon(ICON_BIG)), scaled(SM_CXICON, other));

    SendDpiChanged(window.Handle(), start);
    Settle();
    EXPECT_EQ(IconWidth(WindowIcon(ICON_SMALL)), GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(IconWidth(WindowIcon(ICON_BIG)), GetSystemMetrics(SM_CXICON));

    // The old icons go once the window holds the new ones.
    const DWORD objects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    for (int i = 0; i < 20; ++i) {
        SendDpiChanged(window.Handle(), other);
        SendDpiChanged(window.Handle(), start);
    }
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), objects);
}

TEST_F(MainWindowDpi, MovedToAnotherScaleAndBackLaysOutAgainWithoutGdiGrowth) {
    // From 96 to 150 % and back; from a scaled desktop to 96 and back.
    const int start = DesktopDpi();
    const int other = start == 96 ? 144 : 96;
    int w0 = 0, h0 = 0;
    const std::vector<Rgb> before = Capture(w0, h0);

    SendDpiChanged(window.Handle(), other);
    Settle();
    ExpectLayoutAt(other);
    ExpectBannerAt(other);
    ExpectVersionOnBannerAt(other);

    SendDpiChanged(window.Handle(), start);
    Settle();
    ExpectLayoutAt(start);
    int w1 = 0, h1 = 0;
    const std::vector<Rgb> after = Capture(w1, h1);
    ASSERT_EQ(w1, w0);
    ASSERT_EQ(h1, h0);
    ExpectSamePicture(before, after, w0, "after the return");

    // Fonts, banner and captions are made anew at each change and the old ones go.
    const DWORD objects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 50; ++i) {
        SendDpiChanged(window.Handle(), other);
        SendDpiChanged(window.Handle(), start);
        Settle();
    }
    EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), objects);
}

TEST_F(MainWindowDpi, MovedToAnotherScaleTheWindowTakesTheSuggestedPlaceAndSize) {
    const int start = DesktopDpi();
    const int other = start == 96 ? 144 : 96;
    // Each way, and to a corner up and to the left as well as down and right.
    const struct {
        int dpi;
        ::POINT shift;
    } moves[] = {{other, {37, 23}}, {start, {-19, -11}}};
    for (const auto& m : moves) {
        const RECT suggested = SendDpiChanged(window.Handle(), m.dpi, m.shift);
        Settle();
        RECT frame;
        GetWindowRect(window.Handle(), &frame);
        EXPECT_EQ(frame.left, suggested.left) << m.dpi;
        EXPECT_EQ(frame.top, suggested.top) << m.dpi;
        EXPECT_EQ(frame.right, suggested.right) << m.dpi;
        EXPECT_EQ(frame.bottom, suggested.bottom) << m.dpi;
        ExpectLayoutAt(m.dpi);
    }
}

TEST_F(MainWindowDpi, MovedToAnotherScaleTheTabsFitTheirCaptionsMeasuredThere) {
    // Captions do not scale in proportion: a tab measured at one scale and
    // shown at another is too wide or too narrow for its caption. The strip
    // as a switch away and back lays it out at the new scale is the measure.
    const int other = DesktopDpi() == 96 ? 144 : 96;
    window.Logic().PressPageKey(PageKey::Last);
    SendDpiChanged(window.Handle(), other);
    Settle();
    int w0 = 0, h0 = 0;
    const std::vector<Rgb> moved = Capture(w0, h0);
    window.Logic().PressPageKey(PageKey::Previous);
    window.Logic().PressPageKey(PageKey::Next);
    Settle();
    int w1 = 0, h1 = 0;
    const std::vector<Rgb> relaid = Capture(w1, h1);
    ASSERT_EQ(w1, w0);
    ASSERT_EQ(h1, h0);
    ExpectSamePicture(moved, relaid, w0,
                      "at " + std::to_string(other) + " DPI once the strip is laid out again");
}

} // namespace
} // namespace zelvaro::test
