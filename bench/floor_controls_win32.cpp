// The second floor the benchmark compares the program with: a plain Win32
// window with the program's standard controls and nothing of its own. Four
// page panels on the window, four check boxes, a scroll bar and an edit box
// on them, the same three fonts (Tahoma 9, Tahoma 9 underlined, Verdana
// 11.25) set on the controls and drawn on the pages, the same manifest
// (common controls 6, per-monitor DPI) and shell32 linked, as the program
// links it for its tray icon. No tab strip, banner, icon, settings or timers.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
HFONT tahoma, link, verdana;
int dpi = 96;

// Twips to pixels at the window's resolution.
int Px(int twips) {
    return MulDiv(twips, dpi, 1440);
}

HFONT MakeFont(int hundredthsOfPoints, bool underlined, const char* face) {
    return CreateFontA(-MulDiv(hundredthsOfPoints, dpi, 7200), 0, 0, 0, FW_NORMAL, FALSE,
                       underlined, FALSE, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, DEFAULT_PITCH,
                       face);
}

LRESULT CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        // A line in each font, as the program's painted labels draw them.
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hwnd, &ps);
        SetBkMode(dc, TRANSPARENT);
        const HFONT fonts[] = {tahoma, link, verdana};
        RECT line{Px(360), Px(1080), Px(4575), Px(1350)};
        for (const HFONT font : fonts) {
            const HGDIOBJ old = SelectObject(dc, font);
            DrawTextA(dc, "Decrease the percentage if your cursor starts gliding.", -1, &line,
                      DT_LEFT | DT_WORDBREAK);
            SelectObject(dc, old);
            OffsetRect(&line, 0, Px(360));
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_CTLCOLORSTATIC || msg == WM_CTLCOLORBTN) {
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK FloorProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        // The program takes its tray icon away as it ends; here there is none.
        NOTIFYICONDATAA icon{};
        icon.cbSize = sizeof icon;
        icon.hWnd = hwnd;
        static_cast<void>(Shell_NotifyIconA(NIM_DELETE, &icon));
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND Make(HWND parent, DWORD exStyle, const char* cls, const char* text, DWORD style, int left,
          int top, int width, int height, HFONT font) {
    const HWND child =
        CreateWindowExA(exStyle, cls, text, kChild | style, Px(left), Px(top), Px(width),
                        Px(height), parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (font != nullptr) SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    static_cast<void>(InitCommonControlsEx(&controls));
    const HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    tahoma = MakeFont(900, false, "Tahoma");
    link = MakeFont(900, true, "Tahoma");
    verdana = MakeFont(1125, false, "Verdana");

    WNDCLASSA wc{};
    wc.lpfnWndProc = FloorProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "ZelvaroControlsFloor";
    RegisterClassA(&wc);
    WNDCLASSA page{};
    page.style = CS_DBLCLKS;
    page.lpfnWndProc = PageProc;
    page.hInstance = instance;
    page.hCursor = LoadCursor(nullptr, IDC_ARROW);
    page.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    page.lpszClassName = "ZelvaroControlsFloorPage";
    RegisterClassA(&page);

    RECT frame{0, 0, Px(5535), Px(5895)};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    const HWND hwnd =
        CreateWindowExA(0, wc.lpszClassName, "Floor controls", kStyle | WS_CLIPCHILDREN,
                        CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                        frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    HWND pages[4];
    for (HWND& p : pages)
        p = Make(hwnd, 0, page.lpszClassName, "", WS_CLIPCHILDREN, 240, 1560, 5055, 4095, nullptr);
    const char* boxes[] = {"Virtually increase mouse sensitivity", "Enable dwell click",
                           "Double click instead", "Enable auto-click (F10)"};
    for (int i = 0; i < 4; ++i)
        Make(pages[i < 3 ? i : 2], 0, "BUTTON", boxes[i], BS_3STATE | BS_MULTILINE | WS_TABSTOP, 0,
             i == 2 ? 400 : 0, 4935, 255, tahoma);
    const HWND scroll =
        Make(pages[0], 0, "SCROLLBAR", "", SBS_HORZ | WS_TABSTOP, 360, 600, 3135, 255, tahoma);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, 0, 100, 0, 50, 0};
    SetScrollInfo(scroll, SB_CTL, &si, FALSE);
    Make(pages[1], WS_EX_CLIENTEDGE, "EDIT", "750", ES_AUTOHSCROLL | WS_TABSTOP, 1440, 570, 1335,
         315, tahoma);
    ShowWindow(hwnd, showCommand);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DeleteObject(tahoma);
    DeleteObject(link);
    DeleteObject(verdana);
    return 0;
}
