#include "settings/mod_ini.h"

#include "settings/join_path.h"

#include <utility>

namespace zelvaro {

namespace {
// The profile read's buffer holds 255 characters with its NUL, so a value
// reads back as at most 254 of them; the user's name has the same room.
constexpr std::size_t kLongestValue = 254;
constexpr std::size_t kLongestUserName = 254;
// The longest temporary folder the system names, in UTF-8: 261 characters of
// three bytes each.
constexpr std::size_t kLongestTempFolder = 261 * 3;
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
    static_cast<void>(SettingsFile());
    // Cleaning tools empty the temporary folder while the program runs. A key
    // written into a fresh working copy would stand alone, and the copy back
    // would leave only that key beside the program; so the working copy is
    // first made again from the file beside the program, as at start-up. A
    // working copy that could not be made whole is tried again the same way.
    if (!workingCopyWhole_ || !platform_->FileExists(CachedSettingsPath)) MakeWorkingCopy();
    for (;;) {
        // A working copy that is not whole takes no key; a write that fails
        // may have left it cut short.
        workingCopyWhole_ = workingCopyWhole_ &&
                            platform_->WriteProfileValue(section, key, value, CachedSettingsPath);
        // A full temporary folder can fail a write that the copy did not:
        // the change then goes into a working copy in the spare folder.
        if (workingCopyWhole_ || !MoveToSpareFolder()) break;
        MakeWorkingCopy();
    }
    if (workingCopyWhole_) BackupSettings();
}

void ModINI::BackupSettings() {
    static_cast<void>(SettingsFile());
    // A working copy cut short by a full disk would empty the file beside
    // the program; only a whole one is copied back. A folder that cannot be
    // written leaves the changes in the working copy.
    if (workingCopyWhole_) static_cast<void>(platform_->CopyWholeFile(CachedSettingsPath, SetFO()));
}

std::string ModINI::SettingsFile() {
    if (CachedSettingsPath.empty()) MakeWorkingCopy();
    return CachedSettingsPath;
}

void ModINI::MakeWorkingCopy() {
    const std::string beside = SetFO();
    for (;;) {
        CachedSettingsPath = SetFC();
        // Without a file beside the program the working copy stays as it
        // was, and is all there is.
        workingCopyWhole_ =
            platform_->CopyWholeFile(beside, CachedSettingsPath) || !platform_->FileExists(beside);
        if (workingCopyWhole_ || !MoveToSpareFolder()) return;
    }
}

bool ModINI::MoveToSpareFolder() {
    if (inSpareFolder_ || platform_->SpareTempFolder().empty()) return false;
    inSpareFolder_ = true;
    return true;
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
    std::string value = platform_->ReadProfileValue(section, key, "", path);
    if (value.size() > kLongestValue) value.resize(kLongestValue);
    return value;
}

void ModINI::WriteINI(const std::string& section, const std::string& key, const std::string& value,
                      const std::string& path) {
    // A file that cannot be written loses the value silently.
    static_cast<void>(platform_->WriteProfileValue(section, key, value, path));
}

std::string ModINI::TempDir() {
    // Without a temporary folder the working copy's folder is the buffer's
    // filler of blanks, which names no usable file, rather than the root.
    // Once the working copy has moved to the spare folder, that folder
    // holds it.
    std::string folder =
        TrimNull(inSpareFolder_ ? platform_->SpareTempFolder() : platform_->TempFolder());
    if (folder.empty() || folder.size() > kLongestTempFolder)
        return std::string(kLongestTempFolder + 1, ' ');
    return folder;
}

void ModINI::KillCache() {
    static_cast<void>(platform_->RemoveFile(SetFC()));
}

std::string ModINI::UserName() {
    // A name without room for its NUL leaves the buffer without one: no name.
    std::string name = TrimNull(platform_->LoggedOnUser());
    return name.size() > kLongestUserName ? std::string() : name;
}

std::string ModINI::TrimNull(const std::string& text) {
    return text.substr(0, text.find('\0'));
}

} // namespace zelvaro
