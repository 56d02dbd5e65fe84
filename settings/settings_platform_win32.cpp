#include "settings/settings_platform_win32.h"

#include "settings/atomic_copy_win32.h"
#include "support/wide_text_win32.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace zelvaro {

namespace {

// The full path of the running program file, in UTF-8. The buffer grows until
// the whole path fits: a per-user install can lie deeper than 260 characters.
std::string ProgramPath() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD size = static_cast<DWORD>(path.size());
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
        // A path cut to the buffer fills it to the last character.
        if (length < size) return NarrowText(std::wstring_view(path.data(), length));
        if (size >= 32768) return {};
        path.resize(path.size() * 2);
    }
}

// A narrow text of the program's own in the ANSI code page, for the profile
// routines, which keep the file's contents in that code page.
std::wstring AnsiWide(const std::string& text) {
    return WideText(text, kAnsiCodePage);
}

// The profile routines' lines stay far below this; a buffer that large ends
// the growing whatever the routine answers.
constexpr DWORD kLongestProfileValue = 1 << 16;

// The program file's name, after its folder.
std::string ProgramFileName() {
    std::string path = ProgramPath();
    return path.substr(path.find_last_of("\\/:") + 1);
}

} // namespace

std::string Win32SettingsPlatform::ReadProfileValue(const std::string& section,
                                                    const std::string& key,
                                                    const std::string& defaultValue,
                                                    const std::string& path) {
    // The wide routine reaches a path in any script; its answer goes back to
    // the code page. A value that fills the buffer to its last character may
    // have been cut, so the buffer grows until the whole value fits.
    const std::wstring wideSection = AnsiWide(section);
    const std::wstring wideKey = AnsiWide(key);
    const std::wstring wideDefault = AnsiWide(defaultValue);
    const std::wstring widePath = WideText(path);
    std::vector<wchar_t> wide(256);
    for (;;) {
        const DWORD size = static_cast<DWORD>(wide.size());
        const DWORD count =
            GetPrivateProfileStringW(wideSection.c_str(), wideKey.c_str(), wideDefault.c_str(),
                                     wide.data(), size, widePath.c_str());
        if (count + 1 < size || size >= kLongestProfileValue)
            return NarrowText(std::wstring_view(wide.data(), std::min(count, size - 1)),
                              kAnsiCodePage);
        wide.resize(wide.size() * 2);
    }
}

bool Win32SettingsPlatform::WriteProfileValue(const std::string& section, const std::string& key,
                                              const std::string& value, const std::string& path) {
    // A read-only file is not written, whoever runs the program; the system
    // refuses it, and so does this where the system would not (Wine run by
    // root).
    const std::wstring widePath = WideText(path);
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return false;
    // A file the routine creates is written in the ANSI code page, as the
    // ANSI routine writes it.
    return WritePrivateProfileStringW(AnsiWide(section).c_str(), AnsiWide(key).c_str(),
                                      AnsiWide(value).c_str(), widePath.c_str()) != FALSE;
}

bool Win32SettingsPlatform::CopyWholeFile(const std::string& source,
                                          const std::string& destination) {
    return ReplaceFileWhole(source, destination);
}

bool Win32SettingsPlatform::RemoveFile(const std::string& path) {
    return DeleteFileW(WideText(path).c_str()) != FALSE;
}

bool Win32SettingsPlatform::FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string Win32SettingsPlatform::TempFolder() {
    // The system names a temporary folder of at most MAX_PATH + 1 characters.
    wchar_t wide[MAX_PATH + 2] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 2, wide);
    if (length == 0 || length > MAX_PATH + 1) return {};
    return NarrowText(std::wstring_view(wide, length));
}

std::string Win32SettingsPlatform::LoggedOnUser() {
    // UNLEN, the longest user name, and its NUL.
    char name[256 + 1] = {};
    DWORD size = sizeof name;
    if (GetUserNameA(name, &size) == FALSE) return {};
    return name;
}

std::string Win32SettingsPlatform::ProgramFolder() {
    std::string path = ProgramPath();
    std::size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos) return {};
    // A drive's root keeps its backslash: C:\ rather than C:.
    if (slash == 2 && path[1] == ':') return path.substr(0, 3);
    return path.substr(0, slash);
}

std::string Win32SettingsPlatform::ProgramBaseName() {
    std::string name = ProgramFileName();
    return name.substr(0, name.rfind('.'));
}

std::string Win32SettingsPlatform::PathSeparator() {
    return "\\";
}

} // namespace zelvaro
