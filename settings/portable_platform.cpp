#include "settings/portable_platform.h"

#include "settings/atomic_copy.h"
#include "settings/ini_file.h"
#include "settings/utf8_path.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace zelvaro {

namespace {

// The first of the variables that is set and not empty, as UTF-8.
std::string FirstVariable(std::initializer_list<const char*> names) {
    for (const char* name : names) {
#ifdef _WIN32
        // The narrow environment holds the code page's text; the wide one
        // keeps a folder in any script.
        const std::wstring wideName(name, name + std::char_traits<char>::length(name));
        const wchar_t* value = _wgetenv(wideName.c_str());
        if (value != nullptr && *value != L'\0') return Utf8FromPath(std::filesystem::path(value));
#else
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
#endif
    }
    return {};
}

} // namespace

PortableSettingsPlatform::PortableSettingsPlatform(std::string programPath)
    : programPath_(std::move(programPath)) {
    // A bare or relative name would put the file beside the program at the
    // root; it means the current folder.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(PathFromUtf8(programPath_), error);
    if (!error) programPath_ = Utf8FromPath(absolute);
}

std::string PortableSettingsPlatform::ReadProfileValue(const std::string& section,
                                                       const std::string& key,
                                                       const std::string& defaultValue,
                                                       const std::string& path) {
    return ReadIniString(section, key, defaultValue, path);
}

bool PortableSettingsPlatform::WriteProfileValue(const std::string& section, const std::string& key,
                                                 const std::string& value,
                                                 const std::string& path) {
    return WriteIniString(section, key, value, path);
}

bool PortableSettingsPlatform::CopyWholeFile(const std::string& source,
                                             const std::string& destination) {
    return CopyFileAtomically(source, destination);
}

bool PortableSettingsPlatform::RemoveFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(PathFromUtf8(path), error) &&
           std::filesystem::remove(PathFromUtf8(path), error);
}

bool PortableSettingsPlatform::FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(PathFromUtf8(path), error);
}

std::string PortableSettingsPlatform::TempFolder() {
    // Like the system's own, the folder is named whether or not it exists.
    std::string folder = FirstVariable({"TMPDIR", "TMP", "TEMP", "TEMPDIR"});
    if (folder.empty()) {
        std::error_code error;
        folder = Utf8FromPath(std::filesystem::temp_directory_path(error));
    }
    if (folder.empty()) return folder;
    const std::string separator = PathSeparator();
    if (folder.substr(folder.size() - 1) != separator) folder += separator;
    return folder;
}

std::string PortableSettingsPlatform::LoggedOnUser() {
    return FirstVariable({"USER", "USERNAME", "LOGNAME"});
}

std::string PortableSettingsPlatform::ProgramFolder() {
    std::filesystem::path folder = PathFromUtf8(programPath_).parent_path();
    // The folder keeps its separator only at a root, as the system reports it.
    std::string text = Utf8FromPath(folder);
    if (folder != folder.root_path() && !text.empty() &&
        text.substr(text.size() - 1) == PathSeparator())
        text.pop_back();
    return text;
}

std::string PortableSettingsPlatform::ProgramBaseName() {
    return Utf8FromPath(PathFromUtf8(programPath_).stem());
}

std::string PortableSettingsPlatform::PathSeparator() {
    return std::string(1, static_cast<char>(std::filesystem::path::preferred_separator));
}

} // namespace zelvaro
