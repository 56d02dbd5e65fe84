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

// The program file's name, after its folder.
std::string ProgramFileName() {
    std::string path = ProgramPath();
    return path.substr(path.find_last_of("\\/:") + 1);
}

} // namespace

std::uint32_t Win32SettingsPlatform::ReadProfileValue(const std::string& section,
                                                      const std::string& key,
                                                      const std::string& defaultValue,
                                                      std::span<char> buffer,
                                                      const std::string& path) {
    if (buffer.empty()) return 0;
    // The wide routine reaches a path in any script; its answer goes back to
    // the code page and is cut to the caller's buffer as the ANSI routine cuts.
    std::vector<wchar_t> wide(buffer.size());
    const DWORD count = GetPrivateProfileStringW(
        AnsiWide(section).c_str(), AnsiWide(key).c_str(), AnsiWide(defaultValue).c_str(),
        wide.data(), static_cast<DWORD>(wide.size()), WideText(path).c_str());
    const std::string value = NarrowText(std::wstring_view(wide.data(), count), kAnsiCodePage);
    const std::size_t kept = std::min(value.size(), buffer.size() - 1);
    std::copy_n(value.begin(), kept, buffer.begin());
    buffer[kept] = '\0';
    return static_cast<std::uint32_t>(kept);
}

bool Win32SettingsPlatform::WriteProfileValue(const std::string& section, const std::string& key,
                                              const std::string& value, const std::string& path) {
    // A file the routine creates is written in the ANSI code page, as the
    // ANSI routine writes it.
    return WritePrivateProfileStringW(AnsiWide(section).c_str(), AnsiWide(key).c_str(),
                                      AnsiWide(value).c_str(), WideText(path).c_str()) != FALSE;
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

void Win32SettingsPlatform::TempFolder(std::span<char> buffer) {
    // The system names a temporary folder of at most MAX_PATH + 1 characters.
    wchar_t wide[MAX_PATH + 2] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 2, wide);
    if (length == 0 || length > MAX_PATH + 1) return;
    const std::string folder = NarrowText(std::wstring_view(wide, length));
    if (folder.size() + 1 > buffer.size()) return;
    std::ranges::copy(folder, buffer.begin());
    buffer[folder.size()] = '\0';
}

void Win32SettingsPlatform::LoggedOnUser(std::span<char> buffer) {
    DWORD size = static_cast<DWORD>(buffer.size());
    static_cast<void>(GetUserNameA(buffer.data(), &size));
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
