// The behaviour every settings platform shares: the profile routines on the
// program's own files and on hand-made ones, and the whole-file copy. Each
// implementation instantiates SettingsPlatformContract with a maker.
#pragma once

#include "contract/settings/scratch_folder.h"
#include "settings/settings_platform.h"

#include <gtest/gtest.h>

#include <cstdint>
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

    // Reads through a buffer of the given size and checks the count against
    // the terminator the routine must have put after the text.
    std::string Read(const std::string& section, const std::string& key,
                     const std::string& defaultValue, const std::string& path,
                     std::size_t size = 255) {
        std::string buffer(size, '#');
        std::uint32_t count = platform->ReadProfileValue(section, key, defaultValue, buffer, path);
        EXPECT_LT(count, size);
        if (count >= size) return buffer;
        EXPECT_EQ(buffer[count], '\0');
        return buffer.substr(0, count);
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
