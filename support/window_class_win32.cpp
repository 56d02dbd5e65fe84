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
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = wanted.background;
    wc.lpszClassName = wanted.name;
    return RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace zelvaro
