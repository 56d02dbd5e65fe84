// The settings store: every read and write goes to a working copy in the
// temporary folder, which is refreshed from the file beside the program on
// first use and copied back over it after every write.
#pragma once

#include "settings/settings_platform.h"
#include "settings/settings_store.h"

#include <memory>
#include <string>

namespace zelvaro {

class ModINI : public SettingsStore {
public:
    explicit ModINI(std::unique_ptr<SettingsPlatform> platform);

    std::string ReadSetting(const std::string& key, const std::string& defaultValue,
                            const std::string& section) override;
    void WriteSetting(const std::string& key, const std::string& value,
                      const std::string& section) override;
    void BackupSettings() override;

    // The working copy's path; the first call of a run copies the file beside
    // the program over it.
    std::string SettingsFile();
    // Whether the working copy holds the settings whole, so that it may be
    // copied over the file beside the program.
    bool workingCopyWhole() const { return workingCopyWhole_; }
    // The working copy's path, built afresh.
    std::string SetFC();
    // The path of the file beside the program, built afresh.
    std::string SetFO();
    std::string ReadINI(const std::string& section, const std::string& key,
                        const std::string& path);
    void WriteINI(const std::string& section, const std::string& key, const std::string& value,
                  const std::string& path);
    // The temporary folder, where the working copy lives (the platform's
    // spare folder once the temporary folder could not hold it).
    std::string TempDir();
    // Deletes the working copy.
    void KillCache();
    // The name of the user logged on, without its NUL.
    std::string UserName();

    // The text before the first NUL, or the whole text when it holds none.
    static std::string TrimNull(const std::string& text);

    // Empty until the first SettingsFile of the run fills it.
    const std::string& cachedSettingsPath() const { return CachedSettingsPath; }

private:
    // Copies the file beside the program over the working copy, in the spare
    // folder once the temporary folder could not hold it whole.
    void MakeWorkingCopy();
    // Moves the working copy to the platform's spare folder for the rest of
    // the run; false when it is there already or the platform has none.
    bool MoveToSpareFolder();

    std::unique_ptr<SettingsPlatform> platform_;
    std::string CachedSettingsPath;
    // Not whole after a copy or write that failed: it may have been cut short.
    bool workingCopyWhole_ = false;
    bool inSpareFolder_ = false;
};

} // namespace zelvaro
