// Every call the program looks up at run time, in one table: calls newer
// than the oldest Windows it starts on, and calls of libraries it loads only
// when first needed (the timer resolution when a channel first runs, the
// accessibility libraries when a screen reader first asks), so that a start
// does not pay for what may never be used.
#pragma once

#include <windows.h>

#include <unknwn.h>

#include <cstdint>

namespace zelvaro {

enum class LateLibrary : uint8_t { Kernel32, User32, Winmm, Oleacc, Oleaut32 };

// One row: the library that holds the call, its exported name, and its type.
template <typename Function> struct LateCall {
    using Type = Function;
    LateLibrary library;
    const char* name;
};

// The call's address, or null where the library or the call is missing.
// Kernel32 and user32 are in every process; the others are loaded from the
// system folder (never the program's own) on first use and stay loaded.
FARPROC LateAddress(LateLibrary library, const char* name);

template <typename Function> Function Resolve(const LateCall<Function>& call) {
    // GetProcAddress gives a general function pointer; the row holds the call's own type.
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(LateAddress(call.library, call.name)));
}

namespace late {

// Windows 8 and later.
inline constexpr LateCall<BOOL(WINAPI*)(HANDLE process, int infoClass, void* info, DWORD size)>
    SetProcessInformation{LateLibrary::Kernel32, "SetProcessInformation"};
// Vista and later.
inline constexpr LateCall<BOOL(WINAPI*)(HWND window, LPCWSTR reason)> ShutdownBlockReasonCreate{
    LateLibrary::User32, "ShutdownBlockReasonCreate"};
inline constexpr LateCall<BOOL(WINAPI*)(HWND window)> ShutdownBlockReasonDestroy{
    LateLibrary::User32, "ShutdownBlockReasonDestroy"};
// Windows 10 1607 and later.
inline constexpr LateCall<UINT(WINAPI*)(HWND window)> GetDpiForWindow{LateLibrary::User32,
                                                                      "GetDpiForWindow"};
// The timer resolution: each returns an MMRESULT, 0 when granted.
inline constexpr LateCall<UINT(WINAPI*)(UINT periodMs)> timeBeginPeriod{LateLibrary::Winmm,
                                                                        "timeBeginPeriod"};
inline constexpr LateCall<UINT(WINAPI*)(UINT periodMs)> timeEndPeriod{LateLibrary::Winmm,
                                                                      "timeEndPeriod"};
// Accessibility (MSAA).
inline constexpr LateCall<HRESULT(WINAPI*)(HWND window, LONG object, REFIID iid, void** out)>
    CreateStdAccessibleObject{LateLibrary::Oleacc, "CreateStdAccessibleObject"};
inline constexpr LateCall<LRESULT(WINAPI*)(REFIID iid, WPARAM wParam, IUnknown* object)>
    LresultFromObject{LateLibrary::Oleacc, "LresultFromObject"};
inline constexpr LateCall<HRESULT(WINAPI*)(HWND window, DWORD object, REFIID iid, void** out)>
    AccessibleObjectFromWindow{LateLibrary::Oleacc, "AccessibleObjectFromWindow"};
inline constexpr LateCall<wchar_t*(WINAPI*)(const wchar_t* text, UINT length)> SysAllocStringLen{
    LateLibrary::Oleaut32, "SysAllocStringLen"};

} // namespace late

} // namespace zelvaro
