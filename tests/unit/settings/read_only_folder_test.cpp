// The program's folder cannot be written: the changes live in the working
// copy for the run. A folder's read-only attribute does not stop writes on
// Windows, so this runs in the native build only.
#ifdef __linux__

#include "contract/settings/locked_file.h"
#include "contract/settings/store_contract.h"

#include <filesystem>
#include <iterator>

namespace zelvaro::test {
namespace {

TEST_P(SettingsStoreContract, ReadOnlyProgramFolderKeepsChangesInTheWorkingCopy) {
    const std::string original = "[Settings]\r\nSPEED=10\r\n";
    WriteBytes(beside, original);
    LockedPath locked(programFolder);
    if (locked.Writable()) GTEST_SKIP() << "this system cannot make a folder read-only";

    auto store = StartRun();
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "10");
    store->WriteSetting("SPEED", "20", "Settings");
    store->WriteSetting("CHK0", "1", "Settings");
    store->BackupSettings();
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "20");
    EXPECT_EQ(store->ReadSetting("CHK0", "0", "Settings"), "1");
    EXPECT_EQ(ReadBytes(beside), original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(programFolder), {}), 1);
    // The next run starts from the file beside the program again.
    EXPECT_EQ(StartRun()->ReadSetting("SPEED", "0", "Settings"), "10");
}

} // namespace
} // namespace zelvaro::test

#endif
