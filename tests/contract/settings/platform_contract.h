// The behaviour every settings platform shares: the profile routines on the
// program's own files and on hand-made ones, and the whole-file copy. Each
// implementation instantiates SettingsPlatformContract with a maker.
#pragma once

#include "contract/settings/scratch_folder.h"
#include "settings/settings_platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace zelvaro::test {

struct PlatformMaker {
    std::string name;
    std::function<std::unique_ptr<SettingsPlatform>()> make;
};

class SettingsPlatformContract : public ::testing::TestWithParam<PlatformMaker> {
protected:
    void SetUp() override { platform = GetParam().make(); }

    std::string Read(const std::string& section, const std::string& key,
                     const std::string& defaultValue, const std::string& path) {
        return platform->ReadProfileValue(section, key, defaultValue, path);
    }

    ScratchFolder scratch;
    std::unique_ptr<SettingsPlatform> platform;
};

inline void PrintTo(const PlatformMaker& maker, std::ostream* out) {
    *out << maker.name;
}

inline std::string PlatformName(const ::testing::TestParamInfo<PlatformMaker>& info) {
    return info.param.name;
}

} // namespace zelvaro::test
