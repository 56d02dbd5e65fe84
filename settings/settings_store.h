// What the rest of the program needs from the settings store: read an option
// (with a default), write one the moment it changes, and refresh the file
// beside the program. ModINI implements it over the platform's files.
#pragma once

#include <string>

namespace zelvaro {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or the default when it is empty or missing.
    virtual std::string ReadSetting(const std::string& key, const std::string& defaultValue,
                                    const std::string& section) = 0;
    // Stores the value and mirrors the working copy beside the program.
    virtual void WriteSetting(const std::string& key, const std::string& value,
                              const std::string& section) = 0;
    // Copies the working copy over the file beside the program.
    virtual void BackupSettings() = 0;
};

} // namespace zelvaro
