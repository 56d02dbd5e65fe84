#include "settings/settings_platform_win32.h"

#include "settings/atomic_copy_win32.h"

#include <windows.h>

namespace zelvaro {

namespace {

// The full path of the running program file.
std::string ProgramPath() {
    char path[MAX_PATH + 1] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length > MAX_PATH ? MAX_PATH : length);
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
    return GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(),
                                    buffer.data(), static_cast<DWORD>(buffer.size()), path.c_str());
}

bool Win32SettingsPlatform::WriteProfileValue(const std::string& section, const std::string& key,
                                              const std::string& value, const std::string& path) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) !=
           FALSE;
}

bool Win32SettingsPlatform::CopyWholeFile(const std::string& source,
                                          const std::string& destination) {
    return ReplaceFileWhole(source, destination);
}

bool Win32SettingsPlatform::RemoveFile(const std::string& path) {
    return DeleteFileA(path.c_str()) != FALSE;
}

void Win32SettingsPlatform::TempFolder(std::span<char> buffer) {
    [[maybe_unused]] DWORD length = GetTempPathA(static_cast<DWORD>(buffer.size()), buffer.data());
}

void Win32SettingsPlatform::LoggedOnUser(std::span<char> buffer) {
    DWORD size = static_cast<DWORD>(buffer.size());
    [[maybe_unused]] BOOL named = GetUserNameA(buffer.data(), &size);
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
