// The settings store's platform over the standard library: the portable INI
// file, whole-file copies that replace their destination in one step, and the
// temporary folder from the environment. Serves the native tests and any
// build without the Windows profile routines.
#pragma once

#include "settings/settings_platform.h"

#include <string>

namespace zelvaro {

class PortableSettingsPlatform : public SettingsPlatform {
public:
    // The program file's full path gives its folder and base name.
    explicit PortableSettingsPlatform(std::string programPath);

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

private:
    std::string programPath_;
};

} // namespace zelvaro
