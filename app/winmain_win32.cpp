// The program: one window, its start-up, and the message loop.
#include <windows.h>

#include <commctrl.h>

#include "app/program_win32.h"
#include "settings/settings_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    // Without version 6 the controls still work in their classic look.
    static_cast<void>(InitCommonControlsEx(&controls));

    const auto settings = zelvaro::MakeWin32Settings();
    zelvaro::Program program(instance, *settings);
    // A second instance, or a window that cannot be made, ends here silently.
    if (!program.Start()) return 0;
    zelvaro::MainWindowWin32& window = program.Window();
    window.Show(showCommand);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (window.PreTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
