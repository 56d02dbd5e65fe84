#include "support/window_class_win32.h"

namespace zelvaro {

bool RegisterWindowClass(const WindowClass& wanted) {
    const HINSTANCE module = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExA(module, wanted.name, &wc)) return true;
    wc.style = wanted.style;
    wc.lpfnWndProc = wanted.procedure;
    wc.hInstance = module;
    wc.hIcon = wanted.icon;
    wc.hIconSm = wanted.smallIcon;
    // The system's own arrow, shared by every class; looked up once.
    static const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    wc.hCursor = arrow;
    wc.hbrBackground = wanted.background;
    wc.lpszClassName = wanted.name;
    return RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace zelvaro
