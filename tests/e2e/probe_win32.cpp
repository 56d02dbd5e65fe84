// A helper the end-to-end tests run beside the program to look at it from
// inside the same Wine desktop:
//   probe rect                  the main window's client area on the screen: x y w h
//   probe windows               how many main windows exist
//   probe msgbox                the text of the open "Zelvaro" message box, or nothing
//   probe checked X Y           the state (0, 1, 2) of the check box at that point of
//                               the main window's client area
//   probe target X Y W H SECS   shows a window there for SECS seconds and prints
//                               "click" for every left button press it receives
//                               and "right" for every right button press
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kMainClass = "ZelvaroMain";

int Rect() {
    const HWND main = FindWindowA(kMainClass, nullptr);
    if (main == nullptr) return 1;
    ::POINT origin{0, 0};
    ClientToScreen(main, &origin);
    RECT client;
    GetClientRect(main, &client);
    std::printf("%ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    return 0;
}

BOOL CALLBACK CountMain(HWND hwnd, LPARAM count) {
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (std::strcmp(name, kMainClass) == 0) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int Windows() {
    int count = 0;
    EnumWindows(CountMain, reinterpret_cast<LPARAM>(&count));
    std::printf("%d\n", count);
    return 0;
}

int MessageText() {
    const HWND box = FindWindowA("#32770", "Zelvaro");
    if (box == nullptr) return 1;
    char text[512] = {};
    // The message box's text lives in its static control 0xFFFF.
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    std::printf("%s\n", text);
    return 0;
}

int Checked(int x, int y) {
    const HWND main = FindWindowA(kMainClass, nullptr);
    if (main == nullptr) return 1;
    ::POINT at{x, y};
    ClientToScreen(main, &at);
    const HWND box = WindowFromPoint(at);
    char name[64] = {};
    GetClassNameA(box, name, sizeof name);
    if (box == nullptr || lstrcmpiA(name, "Button") != 0) return 1;
    std::printf("%ld\n", static_cast<long>(SendMessageA(box, BM_GETCHECK, 0, 0)));
    return 0;
}

LRESULT CALLBACK TargetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) {
        std::printf(msg == WM_LBUTTONDOWN ? "click\n" : "right\n");
        std::fflush(stdout);
        return 0;
    }
    if (msg == WM_TIMER) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

int Target(int x, int y, int w, int h, int seconds) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TargetProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = "ZelvaroProbeTarget";
    RegisterClassA(&wc);
    const HWND hwnd = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "probe target", WS_POPUP, x,
                                      y, w, h, nullptr, nullptr, wc.hInstance, nullptr);
    if (hwnd == nullptr) return 1;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetTimer(hwnd, 1, static_cast<UINT>(seconds) * 1000, nullptr);
    std::printf("ready\n");
    std::fflush(stdout);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "rect") == 0) return Rect();
    if (argc >= 2 && std::strcmp(argv[1], "windows") == 0) return Windows();
    if (argc >= 2 && std::strcmp(argv[1], "msgbox") == 0) return MessageText();
    if (argc == 4 && std::strcmp(argv[1], "checked") == 0)
        return Checked(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc == 7 && std::strcmp(argv[1], "target") == 0)
        return Target(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                      std::atoi(argv[5]), std::atoi(argv[6]));
    std::fprintf(stderr,
                 "usage: probe rect | windows | msgbox | checked X Y | target X Y W H SECS\n");
    return 2;
}
