/*
 * Runs the click bar as one native window whose buttons are painted and hit-tested from the same
 * rectangles instead of being child windows. Update creates the window when the option is first
 * found on, then places and shows it, or hides it; the model's refresh callback leads there too.
 * Mouse messages become a Press when the left button goes down and up over one rectangle. The
 * model is told the window's place as it moves, but the place is stored only when a drag ends, on
 * hiding or on destruction.
 */
#include "window/click_bar_win32.h"

#include <string>

#include "support/window_class_win32.h"

namespace zelvaro {

namespace {

constexpr const char* kBarClass = "ZelvaroClickBar";
constexpr DWORD kBarStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kBarExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
// A button at 96 DPI, scaled with the system's resolution.
constexpr int kButtonWidth = 56;
constexpr int kButtonHeight = 26;

// MulDiv rounds to the nearest pixel: 56 at 144 DPI gives 56 * 144 / 96 = 84. Without a screen DC
// the size stays as at 96 DPI.
int Scaled(int pixels) {
    const HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    return MulDiv(pixels, dpi, 96);
}

// EnumDisplayMonitors passes the vector's address through as list; returning TRUE goes on to the
// next monitor.
BOOL CALLBACK AddScreen(HMONITOR, HDC, LPRECT r, LPARAM list) {
    reinterpret_cast<std::vector<ScreenRect>*>(list)->push_back(
        {r->left, r->top, r->right - r->left, r->bottom - r->top});
    return TRUE;
}

} // namespace

ClickBarWin32::ClickBarWin32(HINSTANCE instance, MainWindow& logic, HICON icon, HFONT font)
    : instance_(instance), logic_(logic), icon_(icon), font_(font) {
    logic_.Bar().refresh = [this] { Update(); };
}

ClickBarWin32::~ClickBarWin32() {
    logic_.Bar().refresh = nullptr;
    logic_.Bar().SetScreenRect(std::nullopt);
    // Reads the window's rectangle, so it has to run while window_ still holds the handle.
    KeepPlace();
}

RECT ClickBarWin32::ButtonRect(std::size_t index) const {
    const int w = Scaled(kButtonWidth);
    const int left = static_cast<int>(index) * w;
    // The buttons stand edge to edge from the client area's corner: at 96 DPI index 2 spans x 112
    // to 168.
    return {left, 0, left + w, Scaled(kButtonHeight)};
}

void ClickBarWin32::Update() {
    const bool wanted = logic_.More().Value(MoreNumber::CLICKBAR) == 1;
    if (!wanted) {
        if (window_) ShowWindow(window_.get(), SW_HIDE);
        KeepPlace();
        logic_.Bar().SetScreenRect(std::nullopt);
        return;
    }
    if (!window_) {
        if (!RegisterWindowClass({kBarClass,
                                  ObjectWindowProc<ClickBarWin32, &ClickBarWin32::OnMessage>, 0,
                                  GetSysColorBrush(COLOR_BTNFACE), icon_, icon_}))
            return;
        // The last button's right edge is the row's width, 5 * 56 = 280 at 96 DPI. Creation takes
        // the outer size, so the caption and borders are added to it.
        RECT frame{0, 0, ButtonRect(kClickBarButtons.size() - 1).right, ButtonRect(0).bottom};
        AdjustWindowRectEx(&frame, kBarStyle, FALSE, kBarExStyle);
        // WM_NCCREATE has stored the handle by the time this returns, so the result is only
        // checked for failure.
        if (CreateWindowExA(kBarExStyle, kBarClass, std::string(kClickBarCaption).c_str(),
                            kBarStyle, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                            nullptr, nullptr, instance_, this) == nullptr)
            return;
    }
    if (!IsWindowVisible(window_.get())) {
        std::vector<ScreenRect> screens;
        EnumDisplayMonitors(nullptr, nullptr, AddScreen, reinterpret_cast<LPARAM>(&screens));
        RECT work{0, 0, 800, 600};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        RECT bar;
        GetWindowRect(window_.get(), &bar);
        const Point at =
            ClickBar::Place(logic_.More().Stored(MoreNumber::CLICKBARX),
                            logic_.More().Stored(MoreNumber::CLICKBARY), screens,
                            {work.left, work.top, work.right - work.left, work.bottom - work.top},
                            bar.right - bar.left);
        // Moved while still hidden, so the bar appears in its place; neither this call nor the
        // next activates it.
        SetWindowPos(window_.get(), HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        placed_ = ::POINT{at.x, at.y};
        ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
    }
    // The move was made while the window was hidden, when TellPlace reports no place, so the place
    // is told again now.
    TellPlace();
    InvalidateRect(window_.get(), nullptr, TRUE);
}

void ClickBarWin32::TellPlace() {
    RECT r;
    if (!window_ || !IsWindowVisible(window_.get()) || !GetWindowRect(window_.get(), &r)) {
        logic_.Bar().SetScreenRect(std::nullopt);
        return;
    }
    logic_.Bar().SetScreenRect(ScreenRect{r.left, r.top, r.right - r.left, r.bottom - r.top});
}

void ClickBarWin32::KeepPlace() {
    RECT r;
    if (!window_ || !placed_ || !GetWindowRect(window_.get(), &r)) return;
    // The place is the user's only once the bar was moved from where it was put.
    if (r.left == placed_->x && r.top == placed_->y) return;
    logic_.SetMore(MoreNumber::CLICKBARX, r.left);
    logic_.SetMore(MoreNumber::CLICKBARY, r.top);
    placed_ = ::POINT{r.left, r.top};
}

void ClickBarWin32::Paint(HDC dc) const {
    const ClickBar& bar = logic_.Bar();
    const HGDIOBJ old = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(bar.Enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    for (std::size_t i = 0; i < kClickBarButtons.size(); ++i) {
        RECT r = ButtonRect(i);
        // down_ draws a held button as pushed before the engine has heard of the press.
        const bool pressed = bar.Pressed(i) || down_ == i;
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
        if (pressed) OffsetRect(&r, 1, 1);
        const std::string caption(kClickBarButtons[i].caption);
        DrawTextA(dc, caption.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(dc, old);
}

LRESULT ClickBarWin32::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Stored first, so that messages sent during creation, such as WM_SIZE, find window_ set.
    if (msg == WM_NCCREATE) window_.reset(hwnd);
    switch (msg) {
    case WM_MOUSEACTIVATE:
        // A click on the bar never takes the program in front's place.
        return MA_NOACTIVATE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hwnd, &ps);
        Paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
        // With the mouse captured, points left of or above the client area arrive too. The cast to
        // short keeps them negative: 0xFFFB reads as -5, not 65531.
        const ::POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        std::optional<std::size_t> hit;
        for (std::size_t i = 0; i < kClickBarButtons.size(); ++i) {
            const RECT r = ButtonRect(i);
            if (PtInRect(&r, at)) hit = i;
        }
        if (msg == WM_LBUTTONDOWN) {
            down_ = logic_.Bar().Enabled() ? hit : std::nullopt;
            // Capture brings the release here even when the pointer has left the bar; without it
            // down_ could stay set.
            if (down_) SetCapture(hwnd);
        } else {
            // Copied and cleared before Press, so that a repaint it causes no longer draws the
            // button as held.
            const std::optional<std::size_t> pressed = down_;
            down_.reset();
            ReleaseCapture();
            // A press and a release on the same button is its click.
            if (pressed && pressed == hit) logic_.Bar().Press(*pressed);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case WM_MOVE:
    case WM_SIZE:
        TellPlace();
        break;
    case WM_EXITSIZEMOVE:
        KeepPlace();
        break;
    case WM_NCDESTROY:
        // The system is already destroying the window, so the handle is let go of, not destroyed
        // again.
        static_cast<void>(window_.release());
        break;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace zelvaro
