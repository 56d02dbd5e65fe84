// A helper for the end-to-end tray test, run under Wine beside the program: it
// does what the test cannot do from outside with X alone, since the window
// has no frame to click without a window manager.
//   tray_probe minimise         asks the main window to minimise, as its button does
//   tray_probe state            prints the main window's visibility and minimised state: "1 0"
//   tray_probe taskbar-created  broadcasts "TaskbarCreated", as a restarted shell does
//   tray_probe tips             prints the text of each tool tip shown now in brackets, one a line
//   tray_probe menu             prints 1 while a popup menu shows, else 0
//   tray_probe front            prints 1 when the main window is the foreground window, else 0
//   tray_probe forget           removes the program's icon from the notification area behind
//                               its back, as a shell that starts afresh has none
// Exits 0 on success, 1 when the main window is not there, 2 on a usage error.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kMainClass = "ZelvaroMain";
constexpr const char* kTrayzorClass = "ZelvaroTrayzor";
// The shell knows an icon by the window its messages go to and this number.
constexpr UINT kIconId = 1;

// Prints a shown tool tip's text; the notification area's tips belong to
// another process, whose window gives its text only through WM_GETTEXT.
BOOL CALLBACK PrintTip(HWND window, LPARAM) {
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::strcmp(className, "tooltips_class32") != 0 || !IsWindowVisible(window)) return TRUE;
    char text[128] = {};
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    // Brackets keep blanks at the ends visible.
    std::printf("[%s]\n", text);
    return TRUE;
}

BOOL CALLBACK FindMenu(HWND window, LPARAM found) {
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    // The system's class for popup menus.
    if (std::strcmp(className, "#32768") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: tray_probe minimise | state | taskbar-created | tips | menu | front | "
                     "forget\n");
        return 2;
    }
    if (std::strcmp(argv[1], "taskbar-created") == 0) {
        const UINT message = RegisterWindowMessageA("TaskbarCreated");
        return message != 0 && PostMessageA(HWND_BROADCAST, message, 0, 0) ? 0 : 1;
    }
    if (std::strcmp(argv[1], "tips") == 0) return EnumWindows(PrintTip, 0) ? 0 : 1;
    if (std::strcmp(argv[1], "menu") == 0) {
        bool found = false;
        EnumWindows(FindMenu, reinterpret_cast<LPARAM>(&found));
        std::printf("%d\n", found ? 1 : 0);
        return 0;
    }
    const HWND main = FindWindowA(kMainClass, nullptr);
    if (main == nullptr) return 1;
    if (std::strcmp(argv[1], "minimise") == 0)
        return PostMessageA(main, WM_SYSCOMMAND, SC_MINIMIZE, 0) ? 0 : 1;
    if (std::strcmp(argv[1], "forget") == 0) {
        const HWND trayzor = FindWindowExA(main, nullptr, kTrayzorClass, nullptr);
        if (trayzor == nullptr) return 1;
        NOTIFYICONDATAA data{};
        data.cbSize = sizeof data;
        data.hWnd = trayzor;
        data.uID = kIconId;
        return Shell_NotifyIconA(NIM_DELETE, &data) ? 0 : 1;
    }
    if (std::strcmp(argv[1], "front") == 0) {
        std::printf("%d\n", GetForegroundWindow() == main ? 1 : 0);
        return 0;
    }
    if (std::strcmp(argv[1], "state") == 0) {
        std::printf("%d %d\n", IsWindowVisible(main) ? 1 : 0, IsIconic(main) ? 1 : 0);
        return 0;
    }
    return 2;
}
