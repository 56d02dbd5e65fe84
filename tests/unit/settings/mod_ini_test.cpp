#include "contract/settings/scoped_variable.h"
#include "contract/settings/store_contract.h"
#include "settings/portable_platform.h"

namespace zelvaro::test {
namespace {

std::unique_ptr<SettingsPlatform> PortableIn(const std::string& programFolder) {
    return std::make_unique<PortableSettingsPlatform>(
        Utf8FromPath(PathFromUtf8(programFolder) / "zelvaro.exe"));
}

INSTANTIATE_TEST_SUITE_P(PortableIniFile, SettingsStoreContract,
                         ::testing::Values(StoreMaker{"Portable", PortableIn, "TMPDIR"}),
                         StoreName);

TEST_P(SettingsStoreContract, UserNameIsThePlatformsLoggedOnUser) {
    ScopedVariable user("USER", "tester");
    EXPECT_EQ(StartRun()->UserName(), "tester");
}

} // namespace
} // namespace zelvaro::test
