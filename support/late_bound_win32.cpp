#include "support/late_bound_win32.h"

#include <mmsystem.h>
#include <oleacc.h>

#include <string>
#include <type_traits>

namespace zelvaro {

namespace {

// The table's types are those of the headers' declarations: a row that
// drifts from its call fails to build rather than at run time.
template <typename Row, typename Declared>
constexpr bool kSameType = std::is_same_v<typename Row::Type, Declared>;
static_assert(
    kSameType<decltype(late::ShutdownBlockReasonCreate), decltype(&::ShutdownBlockReasonCreate)>);
static_assert(
    kSameType<decltype(late::ShutdownBlockReasonDestroy), decltype(&::ShutdownBlockReasonDestroy)>);
static_assert(kSameType<decltype(late::timeBeginPeriod), decltype(&::timeBeginPeriod)>);
static_assert(kSameType<decltype(late::timeEndPeriod), decltype(&::timeEndPeriod)>);
static_assert(
    kSameType<decltype(late::CreateStdAccessibleObject), decltype(&::CreateStdAccessibleObject)>);
static_assert(kSameType<decltype(late::LresultFromObject), decltype(&::LresultFromObject)>);
static_assert(
    kSameType<decltype(late::AccessibleObjectFromWindow), decltype(&::AccessibleObjectFromWindow)>);
static_assert(kSameType<decltype(late::SysAllocStringLen), decltype(&::SysAllocStringLen)>);

constexpr const char* kFileNames[] = {"kernel32.dll", "user32.dll", "winmm.dll", "oleacc.dll",
                                      "oleaut32.dll"};

HMODULE LoadFromSystemFolder(const char* fileName) {
    char folder[MAX_PATH];
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::string path = std::string(folder, length) + "\\" + fileName;
    return LoadLibraryA(path.c_str());
}

} // namespace

FARPROC LateAddress(LateLibrary library, const char* name) {
    static HMODULE loaded[std::size(kFileNames)] = {};
    const auto at = static_cast<std::size_t>(library);
    if (at >= std::size(kFileNames)) return nullptr;
    HMODULE& module = loaded[at];
    if (module == nullptr) {
        module = library == LateLibrary::Kernel32 || library == LateLibrary::User32
                     ? GetModuleHandleA(kFileNames[at])
                     : LoadFromSystemFolder(kFileNames[at]);
    }
    return module != nullptr ? GetProcAddress(module, name) : nullptr;
}

} // namespace zelvaro
