#include "win32/settings/scratch_program_platform_win32.h"

#include "contract/settings/store_contract.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <memory>

namespace zelvaro::test {
namespace {

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::unique_ptr<SettingsPlatform> WindowsIn(const std::string& programFolder) {
    return std::make_unique<ScratchProgramPlatform>(programFolder);
}

INSTANTIATE_TEST_SUITE_P(WindowsProfileRoutines, SettingsStoreContract,
                         ::testing::Values(StoreMaker{"Win32", WindowsIn, "TMP"}), StoreName);

TEST_P(SettingsStoreContract, RealProgramFileNamesBothFiles) {
    char module[MAX_PATH] = {};
    std::string program(module, GetModuleFileNameA(nullptr, module, MAX_PATH));
    ModINI store(std::make_unique<Win32SettingsPlatform>());
    EXPECT_EQ(Lower(store.SetFO()), Lower(program.substr(0, program.rfind('.')) + ".ini"));
    EXPECT_EQ(store.TempDir(), tempFolder + "\\");
    EXPECT_EQ(Lower(store.SetFC()), Lower(tempFolder + "\\win32_settings-cache.ini"));
}

TEST_P(SettingsStoreContract, UserNameIsTheLoggedOnUser) {
    char expected[256] = {};
    DWORD length = GetEnvironmentVariableA("USERNAME", expected, sizeof expected);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(Lower(StartRun()->UserName()), Lower(expected));
}

TEST_P(SettingsStoreContract, ReadOnlyFileBesideTheProgramKeepsChangesInTheWorkingCopy) {
    const std::string original = "[Settings]\r\nSPEED=10\r\n";
    WriteBytes(beside, original);
    ASSERT_TRUE(SetFileAttributesA(beside.c_str(), FILE_ATTRIBUTE_READONLY));
    auto store = StartRun();
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "10");
    store->WriteSetting("SPEED", "20", "Settings");
    store->BackupSettings();
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "20");
    EXPECT_EQ(ReadBytes(beside), original);
    EXPECT_EQ(static_cast<std::size_t>(
                  std::distance(std::filesystem::directory_iterator(programFolder), {})),
              1u);
    EXPECT_EQ(StartRun()->ReadSetting("SPEED", "0", "Settings"), "10");
    SetFileAttributesA(beside.c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
} // namespace zelvaro::test
