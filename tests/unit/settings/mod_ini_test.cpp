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
    // The name's buffer holds 254 characters and a NUL; a longer name is none.
    struct Case {
        std::string name, expected;
    };
    const Case cases[] = {{"tester", "tester"},
                          {std::string(254, 'u'), std::string(254, 'u')},
                          {std::string(255, 'u'), ""},
                          {std::string(300, 'u'), ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        ScopedVariable user("USER", c.name);
        EXPECT_EQ(StartRun()->UserName(), c.expected);
    }
}

TEST_P(SettingsStoreContract, TemporaryFolderTooLongToNameNamesNoUsableFile) {
    // Longer than any folder the system names: the working copy lands neither
    // there nor at the root.
    ScopedVariable tooLong("TMPDIR", "/" + std::string(800, 't'));
    auto store = StartRun();
    EXPECT_EQ(store->TempDir(), std::string(784, ' '));
    EXPECT_EQ(store->SetFC(), std::string(784, ' ') + separator + "zelvaro-cache.ini");
}

} // namespace
} // namespace zelvaro::test
