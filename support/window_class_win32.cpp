#include "support/window_class_win32.h"

namespace zelvaro {

bool RegisterWindowClass(const WindowClassSpec& spec) {
    const HINSTANCE module = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExA(module, spec.name, &wc)) return true;
    wc.style = spec.style;
    wc.lpfnWndProc = spec.procedure;
    wc.hInstance = module;
    wc.hIcon = spec.icon;
    wc.hIconSm = spec.smallIcon;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = spec.background;
    wc.lpszClassName = spec.name;
    return RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace zelvaro
