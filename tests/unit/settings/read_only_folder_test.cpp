// The program's folder cannot be written: the changes live in the working
// copy for the run. Locking a folder needs Linux calls (and, for root, the
// immutable flag), so this runs in the native build only.
#ifdef __linux__

#include "contract/settings/store_contract.h"

#include <filesystem>
#include <iterator>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvaro::testing {
namespace {

// Makes a folder unwritable for this process while it lives.
class LockedFolder {
public:
    explicit LockedFolder(const std::string& folder) : folder_(folder) {
        chmod(folder_.c_str(), 0555);
        if (!Writable()) return;
        // Root ignores the mode; the immutable flag stops it too.
        SetImmutable(true);
    }
    ~LockedFolder() {
        SetImmutable(false);
        chmod(folder_.c_str(), 0755);
    }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    bool Writable() const {
        const std::string probe = folder_ + "/probe";
        int fd = open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) return false;
        close(fd);
        unlink(probe.c_str());
        return true;
    }

private:
    void SetImmutable(bool on) {
        int fd = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        close(fd);
    }

    std::string folder_;
};

TEST_P(SettingsStoreContract, ReadOnlyProgramFolderKeepsChangesInTheWorkingCopy) {
    const std::string original = "[Settings]\r\nSPEED=10\r\n";
    WriteBytes(beside, original);
    LockedFolder locked(programFolder);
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
} // namespace zelvaro::testing

#endif
