#include "win32/settings/scratch_program_platform.h"

#include "contract/settings/scratch_folder.h"
#include "settings/mod_ini.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

namespace zelvaro::testing {
namespace {

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

class ModIniOnWindows : public ::testing::Test {
protected:
    std::unique_ptr<ModINI> StartRun() {
        return std::make_unique<ModINI>(std::make_unique<ScratchProgramPlatform>(programFolder));
    }
    std::size_t EntriesInProgramFolder() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(programFolder), {}));
    }

    ScratchFolder scratch;
    const std::string programFolder = scratch.MakeFolder("program");
    const std::string tempFolder = scratch.MakeFolder("temp");
    ScopedProcessVariable temp{"TMP", tempFolder};
    const std::string beside = programFolder + "\\zelvaro.ini";
    const std::string cache = tempFolder + "\\zelvaro-cache.ini";
};

TEST_F(ModIniOnWindows, RealProgramFileNamesBothFiles) {
    char module[MAX_PATH] = {};
    std::string program(module, GetModuleFileNameA(nullptr, module, MAX_PATH));
    ModINI store(std::make_unique<Win32SettingsPlatform>());
    EXPECT_EQ(Lower(store.SetFO()), Lower(program.substr(0, program.rfind('.')) + ".ini"));
    EXPECT_EQ(store.TempDir(), tempFolder + "\\");
    EXPECT_EQ(Lower(store.SetFC()), Lower(tempFolder + "\\win32_settings-cache.ini"));
}

TEST_F(ModIniOnWindows, UserNameIsTheLoggedOnUser) {
    char expected[256] = {};
    DWORD length = GetEnvironmentVariableA("USERNAME", expected, sizeof expected);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(Lower(StartRun()->UserName()), Lower(expected));
}

TEST_F(ModIniOnWindows, WritesReachBothFilesAndTheNextRun) {
    auto store = StartRun();
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "0");
    store->WriteSetting("SPEED", "25", "Settings");
    store->WriteSetting("CHK1", "1", "Settings");
    EXPECT_EQ(ReadBytes(beside), "[Settings]\r\nSPEED=25\r\nCHK1=1\r\n");
    EXPECT_EQ(ReadBytes(cache), ReadBytes(beside));
    EXPECT_EQ(EntriesInProgramFolder(), 1u);
    EXPECT_EQ(StartRun()->ReadSetting("SPEED", "0", "Settings"), "25");
}

TEST_F(ModIniOnWindows, ReadOnlyFileBesideTheProgramKeepsChangesInTheWorkingCopy) {
    const std::string original = "[Settings]\r\nSPEED=10\r\n";
    WriteBytes(beside, original);
    ASSERT_TRUE(SetFileAttributesA(beside.c_str(), FILE_ATTRIBUTE_READONLY));
    auto store = StartRun();
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "10");
    store->WriteSetting("SPEED", "20", "Settings");
    store->BackupSettings();
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "20");
    EXPECT_EQ(ReadBytes(beside), original);
    EXPECT_EQ(EntriesInProgramFolder(), 1u);
    EXPECT_EQ(StartRun()->ReadSetting("SPEED", "0", "Settings"), "10");
    SetFileAttributesA(beside.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ModIniOnWindows, MissingTemporaryFolderGivesDefaultsAndStoresNothing) {
    const std::string gone = scratch.Path("gone");
    ScopedProcessVariable missing("TMP", gone);
    WriteBytes(beside, "[Settings]\r\nSPEED=10\r\n");
    auto store = StartRun();
    EXPECT_EQ(store->TempDir(), gone + "\\");
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "0");
    store->WriteSetting("SPEED", "20", "Settings");
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "0");
    store->BackupSettings();
    EXPECT_EQ(ReadBytes(beside), "[Settings]\r\nSPEED=10\r\n");
    EXPECT_FALSE(FileExists(gone));
}

TEST_F(ModIniOnWindows, MegabyteOfGarbageReadsAsDefaults) {
    WriteBytes(beside, Garbage(1 << 20));
    auto store = StartRun();
    const char* keys[] = {"CHK0", "CHK1", "CHK2", "CHK3", "SPEED", "AUTOcLICKTIME"};
    for (const char* key : keys)
        EXPECT_EQ(store->ReadSetting(key, "dflt", "Settings"), "dflt");
    store->WriteSetting("CHK2", "1", "Settings");
    EXPECT_EQ(store->ReadSetting("CHK2", "0", "Settings"), "1");
    EXPECT_EQ(StartRun()->ReadSetting("CHK2", "0", "Settings"), "1");
}

} // namespace
} // namespace zelvaro::testing
