// The tab strip's child window: double-buffered painting, the mouse passed
// on to the model, tool tips on captions, the pop-up list of all tabs and a
// focus rectangle that follows the system's keyboard cues.
#include "tabstrip/tab_view_win32.h"

#include "support/dpi_win32.h"
#include "support/twips.h"
#include "support/unique_handle_win32.h"
#include "support/window_class_win32.h"
#include "tabstrip/tab_accessible_win32.h"
#include "tabstrip/tab_painter_win32.h"
#include "tabstrip/tab_view_rules.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zelvaro {

namespace {

constexpr char kClassName[] = "ZelvaroTabStrip";
// The rows of the strip drawn off screen at a time.
constexpr LONG kBandRows = 64;

class TabView : public PopupMenuHost {
public:
    explicit TabView(Tab& model) : model_(model) {}
    ~TabView() override {
        if (hwnd_ == nullptr) return;
        model_.SetMenuHost(nullptr);
        model_.NeedsPaint = nullptr;
    }
    TabView(const TabView&) = delete;
    TabView& operator=(const TabView&) = delete;

    LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    int16_t PopupMenu(const TabMenu& items, double left, double top) override;
    double TwipsPerPixel() const { return zelvaro::TwipsPerPixel(dpi_); }
    int Dpi() const { return dpi_; }
    // The strip is shown at another resolution from now on: the model keeps
    // its twips, and the next size and paint are worked out at this one.
    void SetDpi(int dpi) {
        dpi_ = dpi > 0 ? dpi : kDefaultDpi;
        Resized();
        Invalidate();
    }

private:
    void Invalidate() {
        tooltipsStale_ = true;
        Repaint();
    }
    // The whole strip is drawn again at the next paint. Start-up changes the
    // model many times before the strip is first painted; one request to the
    // system stands for all of them until that paint.
    void Repaint() {
        if (paintPending_) return;
        paintPending_ = true;
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
    ElementId HitAt(LPARAM lParam) const {
        return ElementAtPixel(model_, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), dpi_);
    }
    void Resized() {
        RECT rc;
        GetClientRect(hwnd_, &rc);
        model_.Resize(rc.right * TwipsPerPixel(), rc.bottom * TwipsPerPixel());
    }
    void Paint();
    void PaintFocus(HDC dc) const;
    void CreateTooltip();
    void UpdateTooltips();
    void ButtonDown(LPARAM lParam, MouseButton button) {
        SetCapture(hwnd_);
        model_.ButtonDown(HitAt(lParam), button);
    }
    void ButtonUp(LPARAM lParam, MouseButton button) {
        const ElementId hit = HitAt(lParam);
        // Letting go of the mouse here is no loss of it: the release stands.
        releasing_ = true;
        if (GetCapture() == hwnd_) ReleaseCapture();
        releasing_ = false;
        model_.ButtonUp(hit, button);
    }

    // WM_NCCREATE: the view takes its window and the model its host.
    void Attach(HWND hwnd) {
        hwnd_ = hwnd;
        dpi_ = WindowDpi(hwnd);
        uiState_ = static_cast<UINT>(SendMessageA(hwnd_, WM_QUERYUISTATE, 0, 0));
        accessibility_.emplace(hwnd_, model_, dpi_);
        model_.SetMenuHost(this);
        model_.NeedsPaint = [this] { Invalidate(); };
    }

    HWND hwnd_ = nullptr;
    Tab& model_;
    int dpi_ = kDefaultDpi;
    TabPainter painter_;
    UniqueWindow tooltip_;
    std::vector<int16_t> tools_; // tab indexes that have a tip registered
    bool tooltipsStale_ = true;
    bool paintPending_ = false;
    bool releasing_ = false;
    // The UISF_* cues hidden now; UISF_HIDEFOCUS hides the focus rectangle.
    UINT uiState_ = 0;
    std::optional<TabAccessibility> accessibility_;
};

void TabView::Paint() {
    paintPending_ = false;
    {
        const PaintDc paint(hwnd_);
        RECT rc;
        GetClientRect(hwnd_, &rc);
        RECT wanted; // the rows this paint must cover
        if (paint && rc.right > 0 && rc.bottom > 0 &&
            GetClipBox(paint.get(), &wanted) != NULLREGION) {
            // Everything is drawn off screen first and each band of rows shown
            // in one copy, so the stacked pieces never flicker; a band at a
            // time keeps the buffer a fraction of the strip's size.
            const LONG bandRows = std::min<LONG>(kBandRows, rc.bottom);
            UniqueDc memory(CreateCompatibleDC(paint.get()));
            UniqueBitmap buffer(CreateCompatibleBitmap(paint.get(), rc.right, bandRows));
            if (memory && buffer) {
                const Selected selected(memory.get(), buffer.get());
                for (LONG top = std::max<LONG>(wanted.top, 0);
                     top < std::min(wanted.bottom, rc.bottom); top += bandRows) {
                    // The band's first row is the buffer's first.
                    SetViewportOrgEx(memory.get(), 0, -top, nullptr);
                    painter_.Paint(memory.get(), rc, model_, dpi_);
                    PaintFocus(memory.get());
                    BitBlt(paint.get(), 0, top, rc.right, bandRows, memory.get(), 0, top, SRCCOPY);
                }
            }
        }
    }
    if (tooltipsStale_) UpdateTooltips();
}

void TabView::PaintFocus(HDC dc) const {
    if (GetFocus() != hwnd_ || (uiState_ & UISF_HIDEFOCUS) != 0) return;
    const Element* caption = FocusCaption(model_);
    if (caption == nullptr) return;
    const RECT r = TwipsToPixels(*caption, dpi_);
    DrawFocusRect(dc, &r);
}

void TabView::CreateTooltip() {
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&init);
    tooltip_.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                   WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                   GetModuleHandleA(nullptr), nullptr));
}

void TabView::UpdateTooltips() {
    tooltipsStale_ = false;
    TOOLINFOA ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = hwnd_;
    for (int16_t k : tools_) {
        ti.uId = static_cast<UINT_PTR>(k);
        SendMessageA(tooltip_.get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    tools_.clear();
    // A tip shows over its tab's caption only, not over the edges or body.
    for (const int16_t k : model_.PresentTabs()) {
        const Element* caption = model_.Find({Part::l1, k});
        if (!caption || !caption->visible || caption->tooltip.empty()) continue;
        // The tooltip window is made for the first tip: a strip without tips,
        // as the program's, never pays for it.
        if (!tooltip_) CreateTooltip();
        if (!tooltip_) return;
        std::string text = caption->tooltip;
        ti.uFlags = TTF_SUBCLASS;
        ti.uId = static_cast<UINT_PTR>(k);
        ti.rect = TwipsToPixels(*caption, dpi_);
        ti.lpszText = text.data();
        if (SendMessageA(tooltip_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)))
            tools_.push_back(k);
    }
}

LRESULT TabView::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        Attach(hwnd);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND:
        return 1; // the whole client area is painted from the buffer
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE:
        Resized();
        return 0;
    case WM_MOUSEMOVE:
        model_.MouseMove(HitAt(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        ButtonDown(lParam, MouseButton::Left);
        return 0;
    case WM_RBUTTONDOWN:
        ButtonDown(lParam, MouseButton::Right);
        return 0;
    case WM_LBUTTONUP:
        ButtonUp(lParam, MouseButton::Left);
        return 0;
    case WM_RBUTTONUP:
        ButtonUp(lParam, MouseButton::Right);
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        // The second press of a double click, with either button.
        SetCapture(hwnd_);
        model_.SecondPress(HitAt(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        if (!releasing_) model_.MouseLost();
        return 0;
    case WM_GETOBJECT:
        return accessibility_->OnGetObject(wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Repaint();
        return 0;
    case WM_UPDATEUISTATE: {
        // The window's cue state changed (Alt pressed, or the keyboard used).
        const LRESULT result = DefWindowProcA(hwnd_, message, wParam, lParam);
        const UINT flags = HIWORD(wParam);
        if (LOWORD(wParam) == UIS_SET)
            uiState_ |= flags;
        else if (LOWORD(wParam) == UIS_CLEAR)
            uiState_ &= ~flags;
        else
            uiState_ = static_cast<UINT>(SendMessageA(hwnd_, WM_QUERYUISTATE, 0, 0));
        Repaint();
        return result;
    }
    default:
        return DefWindowProcA(hwnd_, message, wParam, lParam);
    }
}

int16_t TabView::PopupMenu(const TabMenu& items, double left, double top) {
    UniqueMenu menu(CreatePopupMenu());
    if (!menu) return -1;
    for (const MenuEntry& entry : MenuEntries(items))
        AppendMenuA(menu.get(), MF_STRING, static_cast<UINT_PTR>(entry.item + 1),
                    entry.text.c_str());
    const PixelPoint anchor = MenuAnchor(left, top, dpi_);
    POINT at{anchor.x, anchor.y};
    ClientToScreen(hwnd_, &at);
    const BOOL chosen =
        TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, hwnd_, nullptr);
    return chosen > 0 ? static_cast<int16_t>(chosen - 1) : int16_t{-1};
}

bool RegisterTabViewClass() {
    return RegisterWindowClass(
        {kClassName, ObjectWindowProc<TabView, &TabView::Handle, WindowObject::OwnedByWindow>,
         CS_DBLCLKS});
}

} // namespace

HWND CreateTabView(HWND parent, int id, const RECT& rect, Tab& model) {
    if (!RegisterTabViewClass()) return nullptr;
    // The window takes the view at WM_NCCREATE; one never made is deleted here.
    auto view = std::make_unique<TabView>(model);
    return CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP,
                           rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                           parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), &view);
}

namespace {

TabView* ViewOf(HWND view) {
    return view != nullptr && IsWindow(view) ? AttachedTo<TabView>(view) : nullptr;
}

int ViewDpi(HWND view) {
    const TabView* v = ViewOf(view);
    return v != nullptr ? v->Dpi() : WindowDpi(view);
}

} // namespace

void SetTabViewDpi(HWND view, int dpi) {
    if (TabView* v = ViewOf(view)) v->SetDpi(dpi);
}

double TwipsPerPixel(HWND view) {
    return zelvaro::TwipsPerPixel(ViewDpi(view));
}

RECT ElementPixels(HWND view, const Element& element) {
    return TwipsToPixels(element, ViewDpi(view));
}

} // namespace zelvaro
