// The settings store's platform on Windows: the profile routines, the
// system's temporary folder and user name, and the program file's place.
// Paths are UTF-8 and reach the system through its wide calls.
#pragma once

#include "settings/settings_platform.h"

namespace zelvaro {

class Win32SettingsPlatform : public SettingsPlatform {
public:
    std::string ReadProfileValue(const std::string& section, const std::string& key,
                                 const std::string& defaultValue, const std::string& path) override;
    bool WriteProfileValue(const std::string& section, const std::string& key,
                           const std::string& value, const std::string& path) override;
    bool CopyWholeFile(const std::string& source, const std::string& destination) override;
    bool RemoveFile(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    std::string TempFolder() override;
    std::string LoggedOnUser() override;
    std::string ProgramFolder() override;
    std::string ProgramBaseName() override;
    std::string PathSeparator() override;
};

} // namespace zelvaro
