#include "settings/mod_ini.h"

#include "settings/join_path.h"

#include <algorithm>
#include <utility>

namespace zelvaro {

namespace {
// Sizes of the buffers handed to the platform, terminator included. The
// temporary folder comes as UTF-8: up to 261 characters of three bytes each.
constexpr std::size_t kTempPathBuffer = 261 * 3 + 1;
constexpr std::size_t kValueBuffer = 255;
constexpr std::size_t kUserNameBuffer = 255;
} // namespace

ModINI::ModINI(std::unique_ptr<SettingsPlatform> platform) : platform_(std::move(platform)) {}

std::string ModINI::ReadSetting(const std::string& key, const std::string& defaultValue,
                                const std::string& section) {
    std::string value = ReadINI(section, key, SettingsFile());
    if (value.empty()) value = defaultValue;
    return value;
}

void ModINI::WriteSetting(const std::string& key, const std::string& value,
                          const std::string& section) {
    const std::string path = SettingsFile();
    // Cleaning tools empty the temporary folder while the program runs. A key
    // written into a fresh working copy would stand alone, and the copy back
    // would leave only that key beside the program; so the working copy is
    // first made again from the file beside the program, as at start-up.
    if (!platform_->FileExists(path)) {
        static_cast<void>(platform_->CopyWholeFile(SetFO(), path));
    }
    WriteINI(section, key, value, path);
    BackupSettings();
}

void ModINI::BackupSettings() {
    // A folder that cannot be written leaves the changes in the working copy.
    static_cast<void>(platform_->CopyWholeFile(SetFC(), SetFO()));
}

std::string ModINI::SettingsFile() {
    if (!CachedSettingsPath.empty()) return CachedSettingsPath;
    // Without a file beside the program the working copy stays as it was.
    static_cast<void>(platform_->CopyWholeFile(SetFO(), SetFC()));
    CachedSettingsPath = SetFC();
    return CachedSettingsPath;
}

std::string ModINI::SetFC() {
    std::string folder = TempDir();
    std::string fileName = platform_->ProgramBaseName() + "-cache.ini";
    return JoinPath(folder, fileName, platform_->PathSeparator());
}

std::string ModINI::SetFO() {
    std::string folder = platform_->ProgramFolder();
    std::string fileName = platform_->ProgramBaseName() + ".ini";
    return JoinPath(folder, fileName, platform_->PathSeparator());
}

std::string ModINI::ReadINI(const std::string& section, const std::string& key,
                            const std::string& path) {
    std::string buffer(kValueBuffer, '\0');
    std::uint32_t count = platform_->ReadProfileValue(section, key, "", buffer, path);
    buffer.resize(std::min<std::size_t>(count, buffer.size()));
    return buffer;
}

void ModINI::WriteINI(const std::string& section, const std::string& key, const std::string& value,
                      const std::string& path) {
    // A working copy that cannot be written loses the value silently.
    static_cast<void>(platform_->WriteProfileValue(section, key, value, path));
}

std::string ModINI::TempDir() {
    std::string buffer(kTempPathBuffer, ' ');
    platform_->TempFolder(buffer);
    return TrimNull(buffer);
}

void ModINI::KillCache() {
    static_cast<void>(platform_->RemoveFile(SetFC()));
}

std::string ModINI::UserName() {
    std::string buffer(kUserNameBuffer, ' ');
    platform_->LoggedOnUser(buffer);
    std::size_t end = buffer.find('\0');
    return end == std::string::npos ? std::string() : buffer.substr(0, end);
}

std::string ModINI::TrimNull(const std::string& text) {
    return text.substr(0, text.find('\0'));
}

} // namespace zelvaro
