// A helper the end-to-end tests run beside the program to look at it from
// inside the same Wine desktop:
//   probe rect                  the main window's client area on the screen: x y w h
//   probe windows               how many main windows exist
//   probe msgbox [TITLE]        the text of the open message box of that title
//                               ("Zelvaro" if none is given), or nothing
//   probe checked X Y           the state (0, 1, 2) of the check box at that point of
//                               the main window's client area
//   probe copydata KIND          sends the main window a WM_COPYDATA (good,
//                                wrongsize, shortsize, unterminated, garbage,
//                                long, nomark) and prints its answer
//   probe target X Y W H SECS [menu]
//                               shows a window there for SECS seconds and prints
//                               "click" for every left button press it receives
//                               and "right" for every right button press; with
//                               "menu", a framed window with a menu bar that also
//                               prints "f10" for every F10 that reaches it and
//                               "menuloop" when its menu bar is entered
//   probe endsession            asks the main window whether the session may end, as
//                               Windows does, gives up waiting after 3 s, then tells it the
//                               end was called off; prints "timeout" or "answered", then
//                               "called-off" once that message was taken
//   probe accessible            what a screen reader finds: the tab strip's role and
//                               each tab's role and name, then the scroll bar's and
//                               the text box's names, one a line
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

// The message box's text lives in its static control 0xFFFF; other dialogs
// of the same title (an installer's pages) have none.
constexpr int kMessageTextId = 0xFFFF;

struct BoxSearch {
    const char* title;
    HWND found;
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<BoxSearch*>(lParam);
    char name[64] = {};
    char title[256] = {};
    GetClassNameA(hwnd, name, sizeof name);
    const int length = GetWindowTextA(hwnd, title, sizeof title);
    // NSIS ends its uninstaller's title with a blank.
    if (length > 0 && title[length - 1] == ' ') title[length - 1] = '\0';
    if (std::strcmp(name, "#32770") == 0 && std::strcmp(title, search->title) == 0 &&
        GetDlgItem(hwnd, kMessageTextId) != nullptr) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

int MessageText(const char* title) {
    BoxSearch search{title, nullptr};
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) return 1;
    char text[512] = {};
    GetDlgItemTextA(search.found, kMessageTextId, text, sizeof text);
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
        // The press's time in milliseconds on a line of its own, so that the
        // spacing of clicks can be measured.
        std::printf(msg == WM_LBUTTONDOWN ? "click\nat %lu\n" : "right\nat %lu\n",
                    static_cast<unsigned long>(GetMessageTime()));
        std::fflush(stdout);
        return 0;
    }
    if ((msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) && wParam == VK_F10) {
        std::printf("f10\n");
        std::fflush(stdout);
    }
    if (msg == WM_ENTERMENULOOP) {
        std::printf("menuloop\n");
        std::fflush(stdout);
        // Left open, the menu loop would hold the target's messages.
        PostMessageA(hwnd, WM_CANCELMODE, 0, 0);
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

int Target(int x, int y, int w, int h, int seconds, bool menu) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TargetProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = "ZelvaroProbeTarget";
    RegisterClassA(&wc);
    HMENU bar = nullptr;
    if (menu) {
        bar = CreateMenu();
        const HMENU file = CreatePopupMenu();
        AppendMenuA(file, MF_STRING, 1, "&Close");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    }
    const HWND hwnd = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "probe target",
                                      menu ? WS_OVERLAPPEDWINDOW : WS_POPUP, x, y, w, h, nullptr,
                                      bar, wc.hInstance, nullptr);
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

int EndSession() {
    const HWND main = FindWindowA(kMainClass, nullptr);
    if (main == nullptr) return 1;
    DWORD_PTR answer = 0;
    // The question holds the answer up, so Windows stops waiting and shows
    // its own page of programs that keep the session from ending.
    const LRESULT queried = SendMessageTimeoutA(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                                SMTO_NORMAL, 3000, &answer);
    std::printf("%s\n", queried == 0 ? "timeout" : "answered");
    std::fflush(stdout);
    // The user cancels on that page: the session goes on.
    const LRESULT ended = SendMessageTimeoutA(main, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF,
                                              SMTO_NORMAL, 10000, &answer);
    std::printf("%s\n", ended != 0 ? "called-off" : "no-answer");
    return 0;
}

} // namespace

// The name of an object's self, or of one of its children, as UTF-8 text.
std::string NameOf(IAccessible* acc, LONG child) {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    BSTR name = nullptr;
    if (FAILED(acc->get_accName(id, &name)) || name == nullptr) return "";
    char text[256] = {};
    WideCharToMultiByte(CP_UTF8, 0, name, -1, text, sizeof text, nullptr, nullptr);
    SysFreeString(name);
    return text;
}

LONG RoleOf(IAccessible* acc, LONG child) {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = child;
    VARIANT role;
    VariantInit(&role);
    return SUCCEEDED(acc->get_accRole(id, &role)) && role.vt == VT_I4 ? role.lVal : -1;
}

IAccessible* ObjectOf(HWND window) {
    IAccessible* acc = nullptr;
    if (window == nullptr ||
        FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&acc))))
        return nullptr;
    return acc;
}

int Accessible() {
    const HWND main = FindWindowA(kMainClass, nullptr);
    if (main == nullptr) return 1;
    if (FAILED(CoInitialize(nullptr))) return 1;
    IAccessible* strip = ObjectOf(FindWindowExA(main, nullptr, "ZelvaroTabStrip", nullptr));
    if (strip == nullptr) return 1;
    LONG count = 0;
    strip->get_accChildCount(&count);
    std::printf("strip %ld %ld\n", RoleOf(strip, CHILDID_SELF), count);
    for (LONG k = 1; k <= count; ++k)
        std::printf("tab %ld %s\n", RoleOf(strip, k), NameOf(strip, k).c_str());
    strip->Release();
    // The labelled controls lie on the pages; their classes are the system's.
    for (const char* cls : {"SCROLLBAR", "EDIT"}) {
        HWND control = nullptr;
        for (HWND page = FindWindowExA(main, nullptr, "ZelvaroPage", nullptr);
             page != nullptr && control == nullptr;
             page = FindWindowExA(main, page, "ZelvaroPage", nullptr))
            control = FindWindowExA(page, nullptr, cls, nullptr);
        IAccessible* acc = ObjectOf(control);
        std::printf("%s %s\n", cls, acc != nullptr ? NameOf(acc, CHILDID_SELF).c_str() : "");
        if (acc != nullptr) acc->Release();
    }
    CoUninitialize();
    return 0;
}

// Sends the main window one WM_COPYDATA of the given kind, as another
// program might, and prints the window's answer: 1 taken, 0 refused.
int CopyData(const char* kind) {
    const HWND main = FindWindowA("ZelvaroMain", nullptr);
    if (main == nullptr) return 1;
    constexpr ULONG_PTR kMark = 0x5A4C5251;
    char good[] = "dwell=toggle\n";
    char unterminated[] = {'d', 'w', 'e', 'l', 'l', '=', 'o', 'n'};
    char garbage[] = {'\x7f', '\x01', 'Z', '\xff', '\0'};
    char longer[64] = {};
    std::memset(longer, 'x', sizeof longer - 1);
    COPYDATASTRUCT data{kMark, sizeof good, good};
    if (std::strcmp(kind, "wrongsize") == 0) data.cbData = sizeof good + 20;
    if (std::strcmp(kind, "shortsize") == 0) data.cbData = sizeof good - 3;
    if (std::strcmp(kind, "unterminated") == 0) data = {kMark, sizeof unterminated, unterminated};
    if (std::strcmp(kind, "garbage") == 0) data = {kMark, sizeof garbage, garbage};
    if (std::strcmp(kind, "long") == 0) data = {kMark, sizeof longer, longer};
    if (std::strcmp(kind, "nomark") == 0) data.dwData = 0x1234;
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                            5000, &answer) == 0)
        return 1;
    std::printf("%lu\n", static_cast<unsigned long>(answer));
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "copydata") == 0) return CopyData(argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "rect") == 0) return Rect();
    if (argc >= 2 && std::strcmp(argv[1], "windows") == 0) return Windows();
    if (argc >= 2 && std::strcmp(argv[1], "msgbox") == 0)
        return MessageText(argc >= 3 ? argv[2] : "Zelvaro");
    if (argc >= 2 && std::strcmp(argv[1], "accessible") == 0) return Accessible();
    if (argc >= 2 && std::strcmp(argv[1], "endsession") == 0) return EndSession();
    if (argc == 4 && std::strcmp(argv[1], "checked") == 0)
        return Checked(std::atoi(argv[2]), std::atoi(argv[3]));
    if ((argc == 7 || argc == 8) && std::strcmp(argv[1], "target") == 0)
        return Target(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                      std::atoi(argv[5]), std::atoi(argv[6]),
                      argc == 8 && std::strcmp(argv[7], "menu") == 0);
    std::fprintf(
        stderr,
        "usage: probe rect | windows | msgbox [TITLE] | checked X Y | target X Y W H SECS [menu] | "
        "accessible | endsession | copydata KIND\n");
    return 2;
}
