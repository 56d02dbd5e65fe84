// A program folder and a temporary folder of their own for each test, and a
// fresh ModINI for each run of the program over the portable platform.
#pragma once

#include "contract/settings/scoped_variable.h"
#include "contract/settings/scratch_folder.h"
#include "settings/mod_ini.h"
#include "settings/portable_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace zelvaro::testing {

class ModIniOnFiles : public ::testing::Test {
protected:
    std::unique_ptr<ModINI> StartRun() {
        return std::make_unique<ModINI>(
            std::make_unique<PortableSettingsPlatform>(programFolder + separator + "zelvaro.exe"));
    }

    ScratchFolder scratch;
    const std::string separator{static_cast<char>(std::filesystem::path::preferred_separator)};
    const std::string programFolder = scratch.MakeFolder("program");
    const std::string tempFolder = scratch.MakeFolder("temp");
    ScopedVariable temp{"TMPDIR", tempFolder};
    const std::string beside = programFolder + separator + "zelvaro.ini";
    const std::string cache = tempFolder + separator + "zelvaro-cache.ini";
};

} // namespace zelvaro::testing
