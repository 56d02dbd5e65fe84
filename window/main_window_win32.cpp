#include "window/main_window_win32.h"

#include <cmath>
#include <optional>
#include <variant>

#include "app/resource_ids.h"
#include "app/show_request_win32.h"
#include "support/accessible_name_win32.h"
#include "support/dib_win32.h"
#include "support/dpi_win32.h"
#include "support/twips.h"
#include "support/wide_text_win32.h"
#include "support/window_class_win32.h"
#include "tabstrip/gdi_text_measurer_win32.h"
#include "tabstrip/tab_view_win32.h"
#include "tray/tray_win32.h"
#include "window/banner_art.h"
#include "window/main_window_keys.h"
#include "window/page_colours.h"
#include "window/scroll_action.h"
#include "window/window_view_rules.h"

namespace zelvaro {

namespace {

constexpr const char* kWindowClass = kMainWindowClass;
constexpr const char* kPageClass = "ZelvaroPage";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kTabViewId = 100;
constexpr int kFirstControlId = 200;
// Posted to itself after a Yes to the question at the end of the session.
constexpr UINT kQuitAfterQuestion = WM_APP + 1;

// The banner as a bitmap the screen can show, greys drawn at the resolution.
HBITMAP MakeBannerBitmap(int dpi) {
    const GreyPicture banner = DrawBanner(dpi);
    uint32_t* out = nullptr;
    const HBITMAP bitmap = CreateTopDownDib(banner.width, banner.height, out);
    if (bitmap == nullptr || out == nullptr) return bitmap;
    for (const uint8_t grey : banner.greys)
        *out++ = (uint32_t{grey} << 16) | (uint32_t{grey} << 8) | grey;
    GdiFlush();
    return bitmap;
}

::POINT PointOf(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// The scroll bar's notification codes as the model's actions.
std::optional<ScrollAction> ToScrollAction(WORD code) {
    switch (code) {
    case SB_LINELEFT:
        return ScrollAction::LineLeft;
    case SB_LINERIGHT:
        return ScrollAction::LineRight;
    case SB_PAGELEFT:
        return ScrollAction::PageLeft;
    case SB_PAGERIGHT:
        return ScrollAction::PageRight;
    case SB_LEFT:
        return ScrollAction::ToLeft;
    case SB_RIGHT:
        return ScrollAction::ToRight;
    case SB_THUMBTRACK:
        return ScrollAction::ThumbTrack;
    case SB_THUMBPOSITION:
        return ScrollAction::ThumbPosition;
    case SB_ENDSCROLL:
        return ScrollAction::EndScroll;
    default:
        return std::nullopt;
    }
}

// The virtual-key codes the window's keyboard rules look at.
WindowKey WindowKeyOf(WPARAM key) {
    switch (key) {
    case VK_TAB:
        return WindowKey::Tab;
    case VK_NEXT:
        return WindowKey::PageDown;
    case VK_PRIOR:
        return WindowKey::PageUp;
    case VK_RIGHT:
        return WindowKey::Right;
    case VK_LEFT:
        return WindowKey::Left;
    case VK_HOME:
        return WindowKey::Home;
    case VK_END:
        return WindowKey::End;
    default:
        return WindowKey::Other;
    }
}

bool IsSameOrChild(HWND ancestor, HWND hwnd) {
    return hwnd != nullptr && (hwnd == ancestor || IsChild(ancestor, hwnd));
}

} // namespace

MainWindowWin32::MainWindowWin32(HINSTANCE instance, SettingsStore& settings,
                                 const WindowParts& parts)
    : instance_(instance), settings_(settings), platform_(parts.platform),
      enginePlatform_(parts.enginePlatform), measurer_(parts.measurer), tb_(parts.tb),
      logic_(parts.logic), tray_(parts.tray), fonts_(parts.fonts),
      labels_([this](TextFont font) { return Font(font); }, parts.measurer, dpi_) {}

MainWindowWin32::~MainWindowWin32() {
    // The window goes first, while the labels and fonts it shows are still here.
    window_.reset();
}

int MainWindowWin32::ToPixels(int32_t twips) const {
    return TwipsToPixels(twips, dpi_);
}

RECT MainWindowWin32::Pixels(const ControlLayout& c) const {
    const PixelRect r = ControlPixels(c, dpi_);
    return {r.left, r.top, r.right, r.bottom};
}

HFONT MainWindowWin32::Font(TextFont font) {
    return fonts_.Get(DesignedFont(font), dpi_);
}

bool SystemHighContrast() {
    HIGHCONTRASTA contrast{sizeof contrast, 0, nullptr};
    return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

void MainWindowWin32::UpdatePageColours() {
    const bool system = UseSystemPageColours(highContrast_(), GetSysColor(COLOR_BTNTEXT));
    if (system == systemColours_) return;
    systemColours_ = system;
    labels_.UseSystemColours(system);
    if (Handle() != nullptr)
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindowWin32::SystemChanged(SystemEvent event) {
    if (logic_.SystemChanged(event)) UpdatePageColours();
}

HBRUSH MainWindowWin32::PageBrush() const {
    return systemColours_ ? GetSysColorBrush(COLOR_WINDOW) : white_.get();
}

bool MainWindowWin32::RegisterClasses() {
    return RegisterWindowClass({kWindowClass,
                                ObjectWindowProc<MainWindowWin32, &MainWindowWin32::OnMessage>, 0,
                                nullptr, icons_.big.get(), icons_.small.get()}) &&
           // The second press of a double click comes as its own message, so
           // that a label sees one Click and one DblClick rather than two clicks.
           RegisterWindowClass({kPageClass,
                                ObjectWindowProc<MainWindowWin32, &MainWindowWin32::OnPageMessage>,
                                CS_DBLCLKS, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))});
}

void MainWindowWin32::MakeDpiResources() {
    banner_.reset(MakeBannerBitmap(dpi_));
    for (const ControlLayout& c : MainWindowLayout())
        if (const HWND child = ChildWindow(c.ref);
            child != nullptr && c.kind != ControlKind::PagePanel)
            SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(Font(c.looks.font)), TRUE);
}

bool MainWindowWin32::Create() {
    dpi_ = SystemDpi();
    MakeDpiResources();
    white_.reset(CreateSolidBrush(RGB(255, 255, 255)));
    // Icons at the sizes the system shows them: the taskbar's and the
    // caption's (and the notification area's) at the system's scale.
    icons_ = LoadWindowIcons(instance_, dpi_);
    if (!RegisterClasses()) return false;

    RECT frame{0, 0, ToPixels(kClientWidth), ToPixels(kClientHeight)};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
    const ProgramInfo info = platform_.ReadProgramInfo();
    if (CreateWindowExA(0, kWindowClass, info.productName.c_str(), kWindowStyle | WS_CLIPCHILDREN,
                        CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                        frame.bottom - frame.top, nullptr, nullptr, instance_, this) == nullptr)
        return false;
    const HWND window = Handle();
    // The system may have placed the window on a monitor of another scale.
    if (const int placed = WindowDpi(window); placed != dpi_) {
        dpi_ = placed;
        MakeDpiResources();
        RECT scaled{0, 0, ToPixels(kClientWidth), ToPixels(kClientHeight)};
        AdjustWindowRectEx(&scaled, kWindowStyle, FALSE, 0);
        SetWindowPos(window, nullptr, 0, 0, scaled.right - scaled.left, scaled.bottom - scaled.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    measurer_.SetDpi(dpi_);
    logic_.SetScreenDpi(dpi_);
    platform_.SetOwner(window);
    enginePlatform_.SetWindow(window);
    // The engine's pumps hand out keys as the main loop does.
    enginePlatform_.SetPreTranslate([this](const MSG& msg) { return PreTranslate(msg); });
    CreateChildren();
    tray_.Attach(window, icons_.small.get(), info.productName, settings_);
    tray_.AcceptShowRequests(ShowRequestMessage());
    trayAttached_ = true;
    // Trayzor lies below the three pages above the strip.
    SetWindowPos(tray_.TrayzorWindow(), ChildWindow({ControlName::TBPage, 2}), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdatePageColours();
    return true;
}

bool MainWindowWin32::Load() {
    // The version label sizes itself as start-up sets its caption.
    if (!logic_.Load()) return false;
    const auto takeKey = [this] {
        enginePlatform_.Hotkey().SetKey(logic_.AutoClickChord());
        logic_.SetKeyHeldElsewhere(enginePlatform_.Hotkey().HeldElsewhere());
    };
    logic_.keyChanged = takeKey;
    takeKey();
    return true;
}

void MainWindowWin32::Apply(const CommandLine& request) {
    if (request.action == CommandLine::Action::Box)
        logic_.ChangeBox(request.box, request.change);
    else if (request.action == CommandLine::Action::PressKey)
        enginePlatform_.Hotkey().PressFromOutside();
}

void MainWindowWin32::OnDpiChanged(int dpi, const RECT& suggested) {
    if (dpi <= 0 || dpi == dpi_) return;
    dpi_ = dpi;
    measurer_.SetDpi(dpi);
    logic_.SetScreenDpi(dpi);
    MakeDpiResources();
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceChildren();
    // The captions are measured again at the new scale and the tabs laid out anew.
    tb_.Remeasure();
    if (trayAttached_) tray_.DpiChanged(dpi);
    if (ReplaceWindowIcons(Handle(), icons_, LoadWindowIcons(instance_, dpi)) && trayAttached_)
        tray_.IconChanged(icons_.small.get());
    labels_.Place([this](const ControlLayout& c) { return Pixels(c); });
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindowWin32::PlaceChildren() {
    for (const ControlLayout& c : MainWindowLayout()) {
        const HWND child = ChildWindow(c.ref);
        if (child == nullptr) continue;
        if (c.kind == ControlKind::TabStrip) SetTabViewDpi(child, dpi_);
        const RECT r = Pixels(c);
        SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void MainWindowWin32::CreateChildren() {
    // The pages come first in the table of the window's children, so their
    // windows exist before their controls are made. A new child goes below
    // the siblings made before it, so each parent stacks its children in the
    // table's order without being told.
    for (const ControlLayout& c : MainWindowLayout())
        if (!MadeOnFirstShow(c)) MakeRow(c);
    // The More page is made when it is first brought forward.
    logic_.TBPage[kMorePage].bringToFront = [this] { ShowMorePage(); };
    MainWindow& w = logic_;
    for (std::size_t t = 0; t < w.TimZOR.size(); ++t)
        w.TimZOR[t].refresh = [this, t, &timer = w.TimZOR[t]] {
            if (timers_) {
                timers_->SetEnabled(static_cast<int16_t>(t), timer.Enabled(),
                                    static_cast<uint32_t>(timer.Interval()));
                timers_->SetInterval(static_cast<int16_t>(t),
                                     static_cast<uint32_t>(timer.Interval()));
            }
            // The key is auto-click's hotkey exactly while its channel runs.
            if (t == 3) {
                enginePlatform_.Hotkey().Hold(Handle(), timer.Enabled());
                logic_.SetKeyHeldElsewhere(enginePlatform_.Hotkey().HeldElsewhere());
            }
        };
}

void MainWindowWin32::MakeRow(const ControlLayout& c) {
    const HWND parent = c.page == kOnWindow ? Handle() : ChildWindow({ControlName::TBPage, c.page});
    if (c.kind == ControlKind::Label) {
        const ControlModel model = logic_.ControlAt(c.ref);
        const auto* label = std::get_if<Label*>(&model);
        labels_.Add(c, label != nullptr ? *label : nullptr, Pixels(c), parent);
        return;
    }
    if (c.kind == ControlKind::Hidden) return;
    const HWND child = CreateChild(c, parent);
    children_[Row(c)] = child;
    Bind(c, child);
}

void MainWindowWin32::ShowMorePage() {
    if (!moreMade_) {
        moreMade_ = true;
        for (const ControlLayout& c : MainWindowLayout())
            if (MadeOnFirstShow(c)) MakeRow(c);
        // The ring's box is there but cannot be chosen where no ring can be drawn.
        if (!logic_.RingOffered()) EnableWindow(ChildWindow({ControlName::chkMore, 0}), FALSE);
    }
    SetWindowPos(ChildWindow({ControlName::TBPage, kMorePage}), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    KeepFocusInSight();
}

HWND MainWindowWin32::CreateChild(const ControlLayout& c, HWND parent) {
    const RECT r = Pixels(c);
    const int id = kFirstControlId + static_cast<int>(&c - MainWindowLayout().data());
    HWND child = nullptr;
    const ControlModel model = logic_.ControlAt(c.ref);
    const DWORD base = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    const auto make = [&](DWORD exStyle, const char* cls, const char* text, DWORD style) {
        return CreateWindowExA(exStyle, cls, text, base | style, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, parent, reinterpret_cast<HMENU>(INT_PTR(id)),
                               instance_, this);
    };
    switch (c.kind) {
    case ControlKind::PagePanel:
        child = make(0, kPageClass, "", WS_CLIPCHILDREN);
        break;
    case ControlKind::TabStrip:
        child = CreateTabView(parent, kTabViewId, r, tb_);
        break;
    case ControlKind::CheckBox:
        child = make(0, "BUTTON", std::string(c.caption).c_str(),
                     BS_3STATE | BS_MULTILINE | WS_TABSTOP);
        break;
    case ControlKind::ScrollBar:
        child = make(0, "SCROLLBAR", "", SBS_HORZ | WS_TABSTOP);
        if (auto* const* bar = std::get_if<ScrollBar*>(&model)) {
            SCROLLINFO si{
                sizeof si, SIF_RANGE | SIF_POS, (*bar)->Min(), (*bar)->Max(), 0, (*bar)->Value(),
                0};
            SetScrollInfo(child, SB_CTL, &si, FALSE);
        }
        break;
    case ControlKind::TextBox:
        if (auto* const* text = std::get_if<TextBox*>(&model))
            child = make(WS_EX_CLIENTEDGE, "EDIT", (*text)->Text().c_str(),
                         ES_AUTOHSCROLL | WS_TABSTOP);
        // The box sets no length limit of its own; 0 lifts the edit
        // control's default of 32767 characters to the most it can hold.
        if (child != nullptr) SendMessageA(child, EM_SETLIMITTEXT, 0, 0);
        break;
    case ControlKind::Label:
    case ControlKind::Hidden:
        return nullptr;
    }
    if (child == nullptr) return nullptr;
    // The painted labels are no windows, so screen readers learn from here
    // what the scroll bar and the text box are.
    if (const AccessibleText text = AccessibleTextOf(c.ref); !text.name.empty())
        SetAccessibleName(child, text.name, text.description);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(Font(c.looks.font)), FALSE);
    return child;
}

void MainWindowWin32::Bind(const ControlLayout& c, HWND hwnd) {
    const ControlModel model = logic_.ControlAt(c.ref);
    if (auto* const* page = std::get_if<PagePanel*>(&model)) {
        if (c.ref.index == kMorePage) return;
        (*page)->bringToFront = [this, hwnd] {
            SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            KeepFocusInSight();
        };
    } else if (auto* const* box = std::get_if<CheckBox*>(&model)) {
        // BM_SETCHECK sends no notification, so the update is not taken for a click.
        (*box)->refresh = [hwnd, box = *box] {
            SendMessageA(hwnd, BM_SETCHECK, static_cast<WPARAM>(box->Value()), 0);
        };
        (*box)->refresh();
    } else if (auto* const* bar = std::get_if<ScrollBar*>(&model)) {
        (*bar)->refresh = [hwnd, bar = *bar] { SetScrollPos(hwnd, SB_CTL, bar->Value(), TRUE); };
    } else if (auto* const* text = std::get_if<TextBox*>(&model)) {
        (*text)->refresh = [this, hwnd, text = *text] {
            updatingEdit_ = true;
            SetWindowTextA(hwnd, text->Text().c_str());
            SendMessageA(hwnd, EM_SETSEL, 0, 0);
            updatingEdit_ = false;
        };
    }
}

std::size_t MainWindowWin32::Row(const ControlLayout& c) {
    return static_cast<std::size_t>(&c - MainWindowLayout().data());
}

const ControlLayout* MainWindowWin32::RowOf(HWND child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (child != nullptr && children_[i] == child) return &MainWindowLayout()[i];
    return nullptr;
}

void MainWindowWin32::Show(int showCommand) {
    ShowWindow(Handle(), showCommand);
    UpdateWindow(Handle());
    SetFocus(Strip());
}

HWND MainWindowWin32::ChildWindow(ControlRef ref) const {
    for (const ControlLayout& c : MainWindowLayout())
        if (c.ref == ref) return children_[Row(c)];
    return nullptr;
}

std::optional<ControlRef> MainWindowWin32::FocusedControl() const {
    return FocusedControlIn(GetFocus(), [this](ControlRef ref) { return ChildWindow(ref); });
}

void MainWindowWin32::KeepFocusInSight() {
    // A page switch must not leave the keyboard on a control that is now covered.
    const std::optional<ControlRef> focused = FocusedControl();
    if (focused && !IsShown(*focused, logic_.FrontPage())) SetFocus(Strip());
}

bool MainWindowWin32::PreTranslate(const MSG& msg) {
    if (!IsSameOrChild(Handle(), msg.hwnd)) return false;
    // Moving about by keyboard shows the keyboard cues, as in a dialog.
    const auto used = [this] {
        SendMessageA(Handle(), WM_CHANGEUISTATE,
                     MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
        return true;
    };
    if (msg.message == WM_KEYDOWN) {
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        const WindowKey key = WindowKeyOf(msg.wParam);
        if (const auto page = ToPageKey(key, ctrl, shift, GetFocus() == Strip())) {
            logic_.PressPageKey(*page);
            return used();
        }
        if (key == WindowKey::Tab) {
            SetFocus(ChildWindow(NextFocus(FocusedControl(), shift, logic_.FrontPage())));
            return used();
        }
    }
    if (msg.message == WM_SYSKEYDOWN && msg.wParam >= 'A' && msg.wParam <= 'Z') {
        const char letter = static_cast<char>(msg.wParam);
        if (const auto target = AccessKeyTarget(letter, logic_.FrontPage())) {
            SetFocus(ChildWindow(*target));
            const ControlModel model = logic_.ControlAt(*target);
            if (auto* const* box = std::get_if<CheckBox*>(&model);
                box != nullptr && AccessKeyClicks(*target) && IsWindowEnabled(ChildWindow(*target)))
                (*box)->UserClick();
            return used();
        }
    }
    return false;
}

bool MainWindowWin32::OnCommand(WPARAM wParam, LPARAM lParam) {
    const HWND from = reinterpret_cast<HWND>(lParam);
    const ControlLayout* c = RowOf(from);
    if (c == nullptr) return false;
    const UINT code = HIWORD(wParam);
    const ControlModel model = logic_.ControlAt(c->ref);
    if (auto* const* box = std::get_if<CheckBox*>(&model); box != nullptr && code == BN_CLICKED) {
        (*box)->UserClick();
        return true;
    }
    if (auto* const* edit = std::get_if<TextBox*>(&model);
        edit != nullptr && code == EN_KILLFOCUS) {
        (*edit)->UserLeave();
        return true;
    }
    if (auto* const* edit = std::get_if<TextBox*>(&model); edit != nullptr && code == EN_CHANGE) {
        if (!updatingEdit_) {
            const int length = GetWindowTextLengthA(from);
            std::string text(static_cast<std::size_t>(length) + 1, '\0');
            GetWindowTextA(from, text.data(), length + 1);
            text.resize(static_cast<std::size_t>(length));
            DWORD start = 0;
            SendMessageA(from, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
            (*edit)->UserEdit(text, start);
        }
        return true;
    }
    return false;
}

void MainWindowWin32::OnScroll(WPARAM wParam, LPARAM lParam) {
    const HWND from = reinterpret_cast<HWND>(lParam);
    const ControlLayout* c = RowOf(from);
    if (c == nullptr) return;
    const ControlModel model = logic_.ControlAt(c->ref);
    auto* const* bar = std::get_if<ScrollBar*>(&model);
    const std::optional<ScrollAction> action = ToScrollAction(LOWORD(wParam));
    if (bar == nullptr || !action) return;
    int32_t thumb = 0;
    if (*action == ScrollAction::ThumbTrack || *action == ScrollAction::ThumbPosition) {
        SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(from, SB_CTL, &si);
        thumb = si.nTrackPos;
    }
    ApplyScrollAction(**bar, *action, thumb);
}

bool MainWindowWin32::AskToQuit() {
    int16_t cancel = 0;
    logic_.QueryUnload(cancel);
    return cancel == 0;
}

LRESULT MainWindowWin32::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The window is held from its first message on; WM_NCDESTROY lets it go.
    if (msg == WM_NCCREATE) {
        window_.reset(hwnd);
        // The class carries the first window's icons, and the system shows a
        // class's icons for a window that has none of its own. A later
        // window (at another scale, or after the first has gone with its
        // icons) is given its own, before it has a frame on screen: the frame
        // then converts them once, not once per icon.
        if (!ClassCarries(hwnd, icons_)) SetWindowIcons(hwnd, icons_);
    }
    if (trayAttached_) tray_.OnMainWindowMessage(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_TIMER:
        if (timers_ && timers_->OnTimer(wParam)) return 0;
        break;
    case WM_HOTKEY:
        if (enginePlatform_.Hotkey().OnHotkey(wParam)) return 0;
        break;
    case WM_COPYDATA:
        // Another start's request; anything else that comes this way is
        // answered FALSE and changes nothing.
        if (const std::optional<CommandLine> request =
                ReadCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam))) {
            Apply(*request);
            return TRUE;
        }
        return FALSE;
    case WM_POWERBROADCAST:
        if (wParam == PBT_APMRESUMEAUTOMATIC) SystemChanged(SystemEvent::Resumed);
        break;
    case WM_ERASEBKGND: {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        if (banner_) {
            const UniqueDc memory(CreateCompatibleDC(dc));
            const Selected picture(memory.get(), banner_.get());
            BITMAP bm{};
            GetObjectA(banner_.get(), sizeof bm, &bm);
            BitBlt(dc, 0, 0, bm.bmWidth, bm.bmHeight, memory.get(), 0, 0, SRCCOPY);
        }
        return 1;
    }
    case WM_PAINT:
        labels_.Paint(hwnd, kOnWindow);
        return 0;
    case WM_DPICHANGED:
        // The new DPI in both words of wParam; the suggested window rectangle in lParam.
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        if (AskToQuit()) DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        // Sent with "intl" when the regional settings, the separators among
        // them, have changed.
        if (msg == WM_SETTINGCHANGE && lParam != 0 &&
            lstrcmpiA(reinterpret_cast<const char*>(lParam), "intl") == 0)
            SystemChanged(SystemEvent::LocaleChanged);
        // High contrast and the scheme's colours change through either message.
        SystemChanged(SystemEvent::ColoursChanged);
        break;
    case WM_QUERYENDSESSION: {
        // Windows lists a program that does not answer at once on its page of
        // programs that hold up the end of the session; the reason shown
        // there is the question, which waits behind that page.
        const ShutdownBlockReason reason(shutdownBlock_, hwnd,
                                         WideText(logic_.QuitQuestion(), kAnsiCodePage));
        const bool quit = AskToQuit();
        // Windows may have called the end off while the question was open;
        // a Yes ends the program all the same, once, unless the session ends first.
        if (quit) PostMessageA(hwnd, kQuitAfterQuestion, 0, 0);
        return quit ? TRUE : FALSE;
    }
    case kQuitAfterQuestion:
        DestroyWindow(hwnd);
        return 0;
    case WM_ENDSESSION:
        if (wParam != 0) DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        // The window can end inside a tick (a close answered in the engine's
        // pump or its wait), so the timers stop here but live on until that
        // tick returns; the timer resolution is given back with them.
        logic_.Unload();
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        // The window is going by itself; the owner only lets go of it.
        static_cast<void>(window_.release());
        break;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT MainWindowWin32::OnPageMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const ControlLayout* row = RowOf(hwnd);
    const int page = row != nullptr ? row->ref.index : -1;
    switch (msg) {
    case WM_PAINT:
        labels_.Paint(hwnd, static_cast<int8_t>(page));
        return 0;
    case WM_COMMAND:
        if (OnCommand(wParam, lParam)) return 0;
        break;
    case WM_HSCROLL:
        OnScroll(wParam, lParam);
        return 0;
    case WM_ERASEBKGND: {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, PageBrush());
        return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        // The check boxes take the page's colours.
        const HDC dc = reinterpret_cast<HDC>(wParam);
        const auto on = static_cast<int8_t>(page);
        SetTextColor(dc, labels_.Colour(ColourRole::ButtonText, on));
        SetBkColor(dc, labels_.Colour(ColourRole::White, on));
        return reinterpret_cast<LRESULT>(PageBrush());
    }
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        labels_.Press(static_cast<int8_t>(page), PointOf(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        labels_.DoublePress(static_cast<int8_t>(page), PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        labels_.Release(static_cast<int8_t>(page), PointOf(lParam));
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace zelvaro
