// The real Windows platform with the program file placed in a folder of the
// test's choosing, so a test can see both settings files without touching the
// test program's own folder.
#pragma once

#include "settings/settings_platform_win32.h"

#include <string>
#include <utility>

namespace zelvaro::test {

class ScratchProgramPlatform : public Win32SettingsPlatform {
public:
    explicit ScratchProgramPlatform(std::string folder) : folder_(std::move(folder)) {}
    std::string ProgramFolder() override { return folder_; }
    std::string ProgramBaseName() override { return "zelvaro"; }

private:
    std::string folder_;
};

} // namespace zelvaro::test
