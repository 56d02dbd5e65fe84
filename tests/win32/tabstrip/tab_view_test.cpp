// The tab strip's window against the real API: posted mouse messages reach
// the right tab, the skins paint in their colours, and painting leaks no GDI
// objects.
#include "support/unique_handle_win32.h"
#include "tabstrip/gdi_text_measurer_win32.h"
#include "tabstrip/skins.h"
#include "tabstrip/tab.h"
#include "tabstrip/tab_accessible.h"
#include "tabstrip/tab_painter_win32.h"
#include "tabstrip/tab_view_win32.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include "unit/tabstrip/tab_test_support.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace zelvaro {
namespace {

constexpr char kHostText[] = "backcolor = -2147483633\n"
                             "alltabsforecolor = -2147483630\n"
                             "blurforecolor = 0\n"
                             "activeforecolor = 0\n"
                             "closebutton = False\n"
                             "fontname = Tahoma\n";

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

class TabView : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ZelvaroTabViewTestHost";
        RegisterClassA(&wc); // a second registration fails harmlessly
        host = CreateWindowExA(0, wc.lpszClassName, "host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 360,
                               nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(host, nullptr);
        model.ReadProperties(PropertyBag::FromText(kHostText));
        model.AddTabs({"Accelerator", "Dwell click", "AutoClick", "About"});
        model.Events.Click = [this](int16_t k) { log.push_back("Click " + std::to_string(k)); };
        model.Events.DblClick = [this](int16_t k) {
            log.push_back("DblClick " + std::to_string(k));
        };
        model.Events.RightClick = [this](int16_t k) {
            log.push_back("RightClick " + std::to_string(k));
        };
        model.Events.TabClose = [this](int16_t k) {
            log.push_back("TabClose " + std::to_string(k));
        };
        view = CreateTabView(host, 7, RECT{8, 72, 361, 385}, model);
        ASSERT_NE(view, nullptr);
        Pump();
    }
    void TearDown() override {
        if (view) DestroyWindow(view);
        Pump();
    }

    // The centre pixel of an element, in the view's client coordinates.
    LPARAM CentreOf(ElementId id) {
        const Element* e = model.Find(id);
        EXPECT_NE(e, nullptr);
        const RECT r = ElementPixels(view, *e);
        return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void Post(UINT message, WPARAM keys, LPARAM at) {
        PostMessageA(view, message, keys, at);
        Pump();
    }
    void LeftClick(LPARAM at) {
        Post(WM_LBUTTONDOWN, MK_LBUTTON, at);
        Post(WM_LBUTTONUP, 0, at);
    }

    FontCache fonts;
    GdiTextMeasurer measurer{fonts};
    Tab model{measurer};
    static inline HWND host = nullptr;
    HWND view = nullptr;
    std::vector<std::string> log;
};

TEST_F(TabView, ModelTakesTheWindowSizeInTwips) {
    const double tpp = TwipsPerPixel(view);
    EXPECT_DOUBLE_EQ(model.Width(), 353 * tpp);
    EXPECT_DOUBLE_EQ(model.Height(), 313 * tpp);
    int resizes = 0;
    model.Events.Resize = [&] { ++resizes; };
    SetWindowPos(view, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(resizes, 1);
    EXPECT_DOUBLE_EQ(model.Width(), 300 * tpp);
    const Element* glyph = model.Find({Part::lblAllTabs, 0});
    EXPECT_DOUBLE_EQ(glyph->left + glyph->width, 300 * tpp);
}

TEST_F(TabView, PostedClicksRaiseClickWithTheTabUnderThePointer) {
    for (int16_t k : {int16_t{3}, int16_t{1}, int16_t{4}, int16_t{2}}) {
        for (Part part : {Part::i2, Part::l1}) {
            log.clear();
            LeftClick(CentreOf({part, k}));
            EXPECT_EQ(log, std::vector<std::string>{"Click " + std::to_string(k)});
            EXPECT_EQ(model.ActiveTab(), k);
        }
    }
}

TEST_F(TabView, PressAndReleaseOnDifferentTabsIsNoClick) {
    Post(WM_LBUTTONDOWN, MK_LBUTTON, CentreOf({Part::i2, 1}));
    Post(WM_LBUTTONUP, 0, CentreOf({Part::i2, 3}));
    EXPECT_TRUE(log.empty());
}

TEST_F(TabView, RightClicksOnATabAndOnTheFrame) {
    const LPARAM tab = CentreOf({Part::i2, 2});
    Post(WM_RBUTTONDOWN, MK_RBUTTON, tab);
    Post(WM_RBUTTONUP, 0, tab);
    const LPARAM frame = CentreOf({Part::Box, 0});
    Post(WM_RBUTTONDOWN, MK_RBUTTON, frame);
    Post(WM_RBUTTONUP, 0, frame);
    EXPECT_EQ(log, (std::vector<std::string>{"RightClick 2", "Click 2", "RightClick 0"}));
}

TEST_F(TabView, DoubleClickIsAClickThenADoubleClick) {
    const struct {
        const char* what;
        UINT down, dblclk, up;
        WPARAM keys;
        std::vector<std::string> expected;
    } cases[] = {
        {"left",
         WM_LBUTTONDOWN,
         WM_LBUTTONDBLCLK,
         WM_LBUTTONUP,
         MK_LBUTTON,
         {"Click 3", "DblClick 3"}},
        // The second press is the double click, so it raises no second RightClick.
        {"right",
         WM_RBUTTONDOWN,
         WM_RBUTTONDBLCLK,
         WM_RBUTTONUP,
         MK_RBUTTON,
         {"RightClick 3", "Click 3", "DblClick 3"}},
    };
    const LPARAM at = CentreOf({Part::l1, 3});
    for (const auto& c : cases) {
        log.clear();
        Post(c.down, c.keys, at);
        Post(c.up, 0, at);
        Post(c.dblclk, c.keys, at);
        Post(c.up, 0, at);
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST_F(TabView, HostMayRemoveTheClosedTabFromItsHandler) {
    model.CloseButton(true);
    model.Events.TabClose = [this](int16_t k) {
        log.push_back("TabClose " + std::to_string(k));
        model.RemoveTab(k);
    };
    LeftClick(CentreOf({Part::i4, 2}));
    EXPECT_EQ(log, std::vector<std::string>{"TabClose 2"});
    EXPECT_EQ(model.Find({Part::i1, 2}), nullptr);
    // The strip still works afterwards: tab 3 took the closed tab's place.
    log.clear();
    LeftClick(CentreOf({Part::i2, 3}));
    EXPECT_EQ(log, std::vector<std::string>{"Click 3"});
}

bool IsTooltipWindow(HWND w) {
    char name[64] = {};
    GetClassNameA(w, name, sizeof name);
    return lstrcmpiA(name, TOOLTIPS_CLASSA) == 0;
}

BOOL CALLBACK FindTooltip(HWND w, LPARAM out) {
    if (IsTooltipWindow(w)) *reinterpret_cast<HWND*>(out) = w;
    return TRUE;
}

TEST_F(TabView, TooltipsAreRegisteredForCaptionsThatHaveOne) {
    model.TabTooltip(2, "Stop and click");
    UpdateWindow(view);
    HWND tip = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindTooltip, reinterpret_cast<LPARAM>(&tip));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
}

// A tooltip window owned by a top-level window (a tooltip made for a child,
// as the strip's is, belongs to the child's top-level window).
struct OwnTooltip {
    HWND owner;
    HWND tip;
};

BOOL CALLBACK FindOwnTooltip(HWND w, LPARAM out) {
    auto* search = reinterpret_cast<OwnTooltip*>(out);
    if (IsTooltipWindow(w) && GetWindow(w, GW_OWNER) == search->owner) search->tip = w;
    return TRUE;
}

// A tooltip window is a window of its own, dear to make at start: a strip
// whose captions have no tips (the program's) has none, and the first tip
// brings it.
TEST_F(TabView, TheTooltipWindowComesWithTheFirstTip) {
    UpdateWindow(view);
    OwnTooltip search{host, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindOwnTooltip, reinterpret_cast<LPARAM>(&search));
    EXPECT_EQ(search.tip, nullptr);
    model.TabTooltip(3, "Clicks by themselves");
    UpdateWindow(view);
    EnumThreadWindows(GetCurrentThreadId(), FindOwnTooltip, reinterpret_cast<LPARAM>(&search));
    ASSERT_NE(search.tip, nullptr);
    EXPECT_EQ(SendMessageA(search.tip, TTM_GETTOOLCOUNT, 0, 0), 1);
}

// Looks through this thread's tooltip windows for a tip registered for one
// tab of one view.
struct TipSearch {
    HWND view;
    int16_t tab;
    bool found;
};

BOOL CALLBACK FindTabTip(HWND w, LPARAM out) {
    auto* search = reinterpret_cast<TipSearch*>(out);
    if (!IsTooltipWindow(w)) return TRUE;
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = search->view;
    ti.uId = static_cast<UINT_PTR>(search->tab);
    if (SendMessageA(w, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti))) search->found = true;
    return TRUE;
}

// The tips are refreshed over every index up to the highest, which may be
// 32767. The strip is filled before its view exists, with a measurer that
// costs nothing, each tab added while the one before it goes: only the walk
// itself is left to test.
TEST_F(TabView, TooltipsReachTheHighestIndex) {
    constexpr int16_t kLast = 32767;
    test::FixedMeasurer cheap;
    Tab many{cheap};
    for (int32_t k = 1; k <= kLast; ++k) {
        ASSERT_EQ(many.AddTab("t"), k);
        if (k > 1) many.RemoveTab(static_cast<int16_t>(k - 1));
    }
    many.TabTooltip(kLast, "Last");
    const UniqueWindow other(CreateTabView(host, 8, RECT{8, 72, 361, 385}, many));
    ASSERT_TRUE(other);
    UpdateWindow(other.get());
    TipSearch search{other.get(), kLast, false};
    EnumThreadWindows(GetCurrentThreadId(), FindTabTip, reinterpret_cast<LPARAM>(&search));
    EXPECT_TRUE(search.found);
}

// Picks the first item of the list once its menu is up.
VOID CALLBACK ChooseFirstMenuItem(HWND, UINT, UINT_PTR id, DWORD) {
    HWND menu = FindWindowA("#32768", nullptr);
    if (!menu) return;
    KillTimer(nullptr, id);
    PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
}

TEST_F(TabView, GlyphOpensARealMenuOfAllTabs) {
    model.RemoveTab(1);
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, ChooseFirstMenuItem);
    LeftClick(CentreOf({Part::lblAllTabs, 0}));
    KillTimer(nullptr, timer);
    // Tab 1 is gone, so the first entry is tab 2.
    EXPECT_EQ(log, std::vector<std::string>{"Click 2"});
    EXPECT_FALSE(model.PMTabArray()[0].visible);
}

// Paints the strip into a 32-bit bitmap and reads its pixels as 0xRRGGBB.
class Canvas {
public:
    Canvas(int width, int height) : width_(width) {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        dc_.reset(CreateCompatibleDC(nullptr));
        bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
        old_ = SelectObject(dc_.get(), bitmap_.get());
    }
    ~Canvas() { SelectObject(dc_.get(), old_); }
    HDC dc() const { return dc_.get(); }
    uint32_t At(int x, int y) const {
        GdiFlush();
        return static_cast<const uint32_t*>(bits_)[y * width_ + x] & 0xFFFFFF;
    }

private:
    int width_;
    UniqueDc dc_;
    UniqueBitmap bitmap_;
    void* bits_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

uint32_t Rgb(COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The pixels of tab k's caption as the view paints them now.
std::vector<COLORREF> CaptionPixels(HWND view, const Tab& model, int16_t k) {
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Element* caption = model.Find({Part::l1, k});
    EXPECT_NE(caption, nullptr);
    if (caption == nullptr) return {};
    const RECT r = ElementPixels(view, *caption);
    std::vector<COLORREF> pixels;
    const HDC dc = GetDC(view);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(view, dc);
    return pixels;
}

TEST_F(TabView, FocusRectangleOnTheFrontCaptionFollowsTheKeyboardCues) {
    SetFocus(host);
    const std::vector<COLORREF> plain = CaptionPixels(view, model, 1);
    ASSERT_FALSE(plain.empty());
    SetFocus(view);
    SendMessageA(view, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    // Before any tab is chosen the first one is in front.
    EXPECT_NE(CaptionPixels(view, model, 1), plain);
    SendMessageA(view, WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
    EXPECT_EQ(CaptionPixels(view, model, 1), plain);

    SendMessageA(view, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    model.ActiveTab(3);
    const std::vector<COLORREF> focused = CaptionPixels(view, model, 3);
    SetFocus(host);
    EXPECT_NE(CaptionPixels(view, model, 3), focused);
}

// The strip as a screen reader in this process reaches it: the object its
// window answers WM_GETOBJECT with.
class TabViewScreenReader : public TabView {
protected:
    void SetUp() override {
        TabView::SetUp();
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        ASSERT_EQ(AccessibleObjectFromWindow(view, static_cast<DWORD>(OBJID_CLIENT),
                                             IID_IAccessible, reinterpret_cast<void**>(&acc)),
                  S_OK);
        ASSERT_NE(acc, nullptr);
    }
    void TearDown() override {
        if (acc) acc->Release();
        CoUninitialize();
        TabView::TearDown();
    }
    static VARIANT child(LONG id) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = id;
        return v;
    }

    IAccessible* acc = nullptr;
};

// What a screen reader finds through the strip's window: a page tab list
// whose children are the tabs, with their captions, states and places, and a
// default action that chooses the tab as a click does.
TEST_F(TabViewScreenReader, SeesAPageTabListOfTheTabs) {
    LONG count = 0;
    EXPECT_EQ(acc->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 4);
    VARIANT role;
    EXPECT_EQ(acc->get_accRole(child(CHILDID_SELF), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_PAGETABLIST);

    SetFocus(view);
    model.ActiveTab(2);
    const wchar_t* captions[] = {L"Accelerator", L"Dwell click", L"AutoClick", L"About"};
    RECT strip;
    GetWindowRect(view, &strip);
    for (LONG id = 1; id <= 4; ++id) {
        EXPECT_EQ(acc->get_accRole(child(id), &role), S_OK);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_PAGETAB) << id;
        BSTR name = nullptr;
        EXPECT_EQ(acc->get_accName(child(id), &name), S_OK);
        EXPECT_STREQ(name, captions[id - 1]);
        SysFreeString(name);
        VARIANT state;
        EXPECT_EQ(acc->get_accState(child(id), &state), S_OK);
        const LONG chosen = id == 2 ? STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED : 0;
        EXPECT_EQ(state.lVal & (STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED), chosen) << id;
        LONG x = 0, y = 0, w = 0, h = 0;
        EXPECT_EQ(acc->accLocation(&x, &y, &w, &h, child(id)), S_OK);
        const Element* caption = model.Find({Part::l1, static_cast<int16_t>(id)});
        ASSERT_NE(caption, nullptr);
        RECT label = ElementPixels(view, *caption);
        MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&label), 2);
        // The tab holds its caption and lies on the strip.
        EXPECT_LE(x, label.left) << id;
        EXPECT_GE(x + w, label.right) << id;
        EXPECT_LE(y, label.top) << id;
        EXPECT_GE(y + h, label.bottom) << id;
        EXPECT_GE(x, strip.left) << id;
        EXPECT_LE(y + h, strip.bottom) << id;
        // Exactly where the portable facts place it, at the view's resolution.
        const int dpi = static_cast<int>(std::lround(1440 / TwipsPerPixel(view)));
        const PixelRect facts =
            TwipsToPixels(TabAccessible(model).Bounds(static_cast<int16_t>(id)), dpi);
        POINT corner{facts.left, facts.top};
        ClientToScreen(view, &corner);
        EXPECT_EQ((PixelRect{x, y, x + w, y + h}),
                  (PixelRect{corner.x, corner.y, corner.x + facts.right - facts.left,
                             corner.y + facts.bottom - facts.top}))
            << id;
    }
    BSTR action = nullptr;
    EXPECT_EQ(acc->get_accDefaultAction(child(3), &action), S_OK);
    EXPECT_STREQ(action, L"Switch");
    SysFreeString(action);
    log.clear();
    EXPECT_EQ(acc->accDoDefaultAction(child(3)), S_OK);
    EXPECT_EQ(log, std::vector<std::string>{"Click 3"});
    EXPECT_EQ(model.ActiveTab(), 3);
    EXPECT_EQ(acc->get_accName(child(5), &action), E_INVALIDARG);

    // The object outlives the window only as an empty shell.
    DestroyWindow(view);
    view = nullptr;
    EXPECT_TRUE(FAILED(acc->get_accChildCount(&count)));
}

// A screen reader exploring by mouse or touch asks what lies under a point,
// and one choosing a tab asks to select it: at each tab's own place the
// strip answers that tab's child id, also once a tab before it is gone (ids
// count the present tabs), and selecting a tab chooses it as a click does.
TEST_F(TabViewScreenReader, FindsEachTabAtItsPlaceAndSelectsIt) {
    const auto walk = [&](const std::vector<int16_t>& tabs) {
        LONG count = 0;
        ASSERT_EQ(acc->get_accChildCount(&count), S_OK);
        ASSERT_EQ(count, static_cast<LONG>(tabs.size()));
        for (LONG id = 1; id <= count; ++id) {
            SCOPED_TRACE("child " + std::to_string(id));
            const int16_t tab = tabs[static_cast<std::size_t>(id - 1)];
            LONG x = 0, y = 0, w = 0, h = 0;
            ASSERT_EQ(acc->accLocation(&x, &y, &w, &h, child(id)), S_OK);
            VARIANT found;
            VariantInit(&found);
            ASSERT_EQ(acc->accHitTest(x + w / 2, y + h / 2, &found), S_OK);
            EXPECT_EQ(found.vt, VT_I4);
            EXPECT_EQ(found.lVal, id);

            log.clear();
            EXPECT_EQ(acc->accSelect(SELFLAG_TAKESELECTION, child(id)), S_OK);
            EXPECT_EQ(model.ActiveTab(), tab);
            EXPECT_EQ(log, std::vector<std::string>{"Click " + std::to_string(tab)});
            VARIANT selected;
            VariantInit(&selected);
            EXPECT_EQ(acc->get_accSelection(&selected), S_OK);
            EXPECT_EQ(selected.lVal, id);
        }
    };
    // Chosen from last to first, so that no tab is already the active one.
    model.ActiveTab(4);
    walk({1, 2, 3, 4});
    model.RemoveTab(2);
    model.ActiveTab(4);
    walk({1, 3, 4});

    // A point off the strip is no child of it.
    RECT strip;
    GetWindowRect(view, &strip);
    VARIANT outside;
    VariantInit(&outside);
    EXPECT_EQ(acc->accHitTest(strip.right + 5, strip.bottom + 5, &outside), S_FALSE);
}

TEST_F(TabView, SkinsPaintInTheirColours) {
    model.CloseButton(true);
    model.MouseMove({Part::i2, 3}); // tab 3 gets the hover look
    Canvas canvas(353, 313);
    TabPainter painter;
    const RECT client{0, 0, 353, 313};
    painter.Paint(canvas.dc(), client, model, 96);
    const RECT t1 = TwipsToPixels(*model.Find({Part::i1, 1}), 96);
    const RECT b1 = TwipsToPixels(*model.Find({Part::i2, 1}), 96);
    const RECT c1 = TwipsToPixels(*model.Find({Part::i4, 1}), 96);
    const RECT r1 = TwipsToPixels(*model.Find({Part::i3, 1}), 96);
    const RECT t3 = TwipsToPixels(*model.Find({Part::i1, 3}), 96);
    const RECT b3 = TwipsToPixels(*model.Find({Part::i2, 3}), 96);
    const RECT c3 = TwipsToPixels(*model.Find({Part::i4, 3}), 96);
    const RECT box = TwipsToPixels(*model.Find({Part::Box, 0}), 96);
    struct Case {
        const char* what;
        int x, y;
        uint32_t colour;
    } cases[] = {
        {"normal left edge, border", t1.left, t1.top + 5, 0x8C8E94},
        {"normal left edge, row 1", t1.left + 1, t1.top + 1, 0xEEEEEF},
        {"normal left edge, row 2", t1.left + 1, t1.top + 2, 0xFFFFFF},
        {"normal middle, top", b1.left + 3, b1.top, 0x8C8E94},
        {"normal middle, body", b1.left + 3, b1.top + 10, 0xFFFFFF},
        {"normal close, corner", c1.left, c1.top, 0xEBEDEE},
        {"normal close, ring", c1.left + 6, c1.top, 0xC6D4DA},
        {"normal close, fill", c1.left + 6, c1.top + 1, 0xCEDEE6},
        {"normal close, cross", c1.left + 6, c1.top + 6, 0xFFFFFF},
        {"normal right edge, row 1", r1.left, r1.top + 1, 0xEEEEEF},
        {"hover left edge, border", t3.left, t3.top + 5, 0x8C8C94},
        {"hover left edge, row 1", t3.left + 1, t3.top + 1, 0xF7F7F7},
        {"hover left edge, row 5", t3.left + 1, t3.top + 5, 0xFFFFFF},
        {"hover left edge, row 11", t3.left + 1, t3.top + 11, 0xF7F7F7},
        {"hover middle, top", b3.left + 3, b3.top, 0x8C8E94},
        {"hover middle, row 1", b3.left + 3, b3.top + 1, 0xFFFFFF},
        {"hover close, ring", c3.left + 6, c3.top, 0xC16337},
        {"hover close, beside corner", c3.left + 1, c3.top, 0xCC977A},
        {"hover close, fill", c3.left + 6, c3.top + 1, 0xE97B45},
        {"hover close, cross", c3.left + 7, c3.top + 7, 0xFFFFFF},
        {"frame border", box.left, box.top + 40, 0x808080},
        {"frame fill", box.left + 40, box.top + 40, Rgb(GetSysColor(COLOR_WINDOW))},
        {"band background", 340, 2, Rgb(GetSysColor(COLOR_BTNFACE))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(canvas.At(c.x, c.y), c.colour) << c.what << " at " << c.x << "," << c.y;
    // The hover button's transparent corner shows the tab's body beneath it.
    EXPECT_EQ(canvas.At(c3.left, c3.top), canvas.At(c3.left - 1, c3.top));
}

// At 200 % every pixel of a skin's edges becomes a block of two by two
// screen pixels of its colour: nothing blended, nothing cut off. (The frame
// below the band keeps its line one pixel wide, so only the band is compared.)
TEST_F(TabView, SkinsAtTwiceTheScaleDoubleEveryPixel) {
    model.CloseButton(true);
    model.MouseMove({Part::i2, 3}); // tab 3 gets the hover look
    Canvas small(353, 313);
    Canvas large(706, 626);
    TabPainter painter;
    painter.Paint(small.dc(), RECT{0, 0, 353, 313}, model, 96);
    painter.Paint(large.dc(), RECT{0, 0, 706, 626}, model, 192);
    const LONG band = TwipsToPixels(*model.Find({Part::Box, 0}), 96).top;
    for (int16_t k = 1; k <= 4; ++k)
        for (const Part part : {Part::i1, Part::i3}) {
            const RECT r = TwipsToPixels(*model.Find({part, k}), 96);
            for (int y = r.top; y < r.bottom && y < band; ++y)
                for (int x = r.left; x < r.right; ++x)
                    for (const int d : {0, 1, 2, 3})
                        ASSERT_EQ(large.At(2 * x + d % 2, 2 * y + d / 2), small.At(x, y))
                            << "piece " << static_cast<int>(part) << " of tab " << k << ", pixel "
                            << x << "," << y;
        }
}

// GDI handles carry their table index in the low word. Where the system does
// not count a process's objects, the highest index that a batch of new
// objects takes shows whether the table filled up in between.
uint32_t GdiHighWater() {
    std::vector<HBRUSH> probes;
    uint32_t highest = 0;
    for (int i = 0; i < 64; ++i) {
        HBRUSH b = CreateSolidBrush(RGB(i, 0, 0));
        const auto index = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(b) & 0xFFFF);
        highest = index > highest ? index : highest;
        probes.push_back(b);
    }
    for (HBRUSH b : probes)
        DeleteObject(b);
    return highest;
}

struct GdiCount {
    DWORD objects;
    uint32_t highWater;
};

GdiCount CountGdi() {
    return {GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), GdiHighWater()};
}

void ExpectNoGrowth(const GdiCount& before, const GdiCount& after) {
    EXPECT_EQ(after.objects, before.objects);
    // One object kept per 32 paints would already raise it beyond this.
    EXPECT_LE(after.highWater, before.highWater + 32);
}

TEST_F(TabView, RepeatedPaintsKeepTheGdiObjectCountFlat) {
    model.CloseButton(true);
    model.TabTooltip(1, "tip");
    for (int i = 0; i < 10; ++i) {
        InvalidateRect(view, nullptr, FALSE);
        UpdateWindow(view);
    }
    const GdiCount before = CountGdi();
    LARGE_INTEGER frequency, start, stop;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < 1000; ++i) {
        model.MouseMove({Part::i2, static_cast<int16_t>(1 + i % 4)});
        UpdateWindow(view);
    }
    QueryPerformanceCounter(&stop);
    const GdiCount after = CountGdi();
    const double perPaint =
        double(stop.QuadPart - start.QuadPart) * 1e6 / double(frequency.QuadPart) / 1000.0;
    std::printf("GDI objects before %lu, after 1000 paints %lu; highest handle index "
                "before %u, after %u; %.1f us per paint\n",
                static_cast<unsigned long>(before.objects),
                static_cast<unsigned long>(after.objects), before.highWater, after.highWater,
                perPaint);
    ExpectNoGrowth(before, after);
}

// A picture that is no longer shown gives its bitmap back.
TEST_F(TabView, ChangingTheBackgroundPictureKeepsTheGdiObjectCountFlat) {
    auto picture = [](uint32_t colour) {
        Pixmap p;
        p.width = 4;
        p.height = 4;
        p.pixels.assign(16, colour);
        return std::make_shared<const Pixmap>(std::move(p));
    };
    model.Picture(picture(0));
    UpdateWindow(view);
    const GdiCount before = CountGdi();
    for (uint32_t i = 1; i <= 200; ++i) {
        model.Picture(picture(i));
        UpdateWindow(view);
    }
    ExpectNoGrowth(before, CountGdi());
}

} // namespace
} // namespace zelvaro
