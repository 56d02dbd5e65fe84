// What ModINI does on real files whichever platform it runs on: a program
// folder and a temporary folder of its own for each test, and a fresh ModINI
// for each run of the program. Each platform instantiates
// SettingsStoreContract with a maker.
#pragma once

#include "contract/settings/scoped_variable.h"
#include "contract/settings/scratch_folder.h"
#include "settings/mod_ini.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace zelvaro::test {

struct StoreMaker {
    std::string name;
    // A platform whose program file "zelvaro" lives in the given folder.
    std::function<std::unique_ptr<SettingsPlatform>(const std::string& programFolder)> make;
    // The variable the platform takes its temporary folder from.
    std::string tempVariable;
};

inline void PrintTo(const StoreMaker& maker, std::ostream* out) {
    *out << maker.name;
}

inline std::string StoreName(const ::testing::TestParamInfo<StoreMaker>& info) {
    return info.param.name;
}

class SettingsStoreContract : public ::testing::TestWithParam<StoreMaker> {
protected:
    std::unique_ptr<ModINI> StartRun() {
        return std::make_unique<ModINI>(GetParam().make(programFolder));
    }

    ScratchFolder scratch;
    const std::string programFolder = scratch.MakeFolder("program");
    const std::string tempFolder = scratch.MakeFolder("temp");
    const std::string separator = GetParam().make(programFolder)->PathSeparator();
    ScopedVariable temp{GetParam().tempVariable, tempFolder};
    const std::string beside = programFolder + separator + "zelvaro.ini";
    const std::string cache = tempFolder + separator + "zelvaro-cache.ini";
};

} // namespace zelvaro::test
