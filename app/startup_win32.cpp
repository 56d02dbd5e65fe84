// The program's entry point, in place of the C runtime's start-up code.
// Linked into the shipping i686 program only. msvcrt.dll sets itself up as
// it loads; the program reads no command line or environment, and the link
// refuses data imported from a DLL (so there are no run-time relocations to
// apply). What is left before WinMain: the static constructors.
#include <windows.h>

#include <cstdlib>

extern "C" {

// msvcrt.dll's kind of program: a GUI one reports a failed abort in a box.
__declspec(dllimport) void __cdecl __set_app_type(int);
// The compiler's runner of the static constructors; it hands their
// destructors to atexit.
void __cdecl __main();

// Functions to call at exit go on msvcrt.dll's own list, which exit() runs.
int __cdecl atexit(void(__cdecl* function)()) {
    return _onexit(reinterpret_cast<_onexit_t>(function)) != nullptr ? 0 : -1;
}

// Windows calls the entry with a stack aligned to 4 bytes only.
__attribute__((force_align_arg_pointer, noreturn)) void __cdecl WinMainCRTStartup() {
    constexpr int kGuiApp = 2;
    __set_app_type(kGuiApp);
    __main();
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    const int show =
        (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
    char noArguments[] = "";
    std::exit(WinMain(GetModuleHandleA(nullptr), nullptr, noArguments, show));
}

} // extern "C"
