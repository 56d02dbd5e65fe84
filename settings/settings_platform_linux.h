// The settings store's platform on Linux: zelvaro.ini in the user's
// configuration folder ($XDG_CONFIG_HOME/zelvaro, made private), the working
// copy in the user's runtime folder ($XDG_RUNTIME_DIR, never a shared /tmp),
// and every replace written, flushed to disk and renamed into place, its
// folder flushed too, so that a power cut leaves the old file or the new one.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>

#include "settings/portable_platform.h"
#include "settings/settings_store.h"

namespace zelvaro {

struct LinuxFolders {
    std::string config;      // $XDG_CONFIG_HOME, else the home's .config; empty without a home
    std::string runtime;     // $XDG_RUNTIME_DIR, else a private folder of the user's; may be empty
    std::string notice = {}; // why the runtime folder is not the session's, as one line
    // The folders from the environment; the home is the password database's
    // where $HOME names none. A runtime folder that is missing, not the
    // user's alone or holding another user's lock is replaced by a private
    // one under the cache folder, else by /tmp/zelvaro-UID ($TMPDIR's where set), each made 0700
    // and checked.
    static LinuxFolders FromEnvironment();
};

class LinuxSettingsPlatform : public PortableSettingsPlatform {
public:
    explicit LinuxSettingsPlatform(LinuxFolders folders);

    // Writes the file in place, as the Windows routines do, once the disk
    // has room for all of it: a full disk fails the write and leaves the
    // file as it was.
    bool WriteProfileValue(const std::string& section, const std::string& key,
                           const std::string& value, const std::string& path) override;
    bool CopyWholeFile(const std::string& source, const std::string& destination) override;
    std::string TempFolder() override;
    // The private configuration folder, for a working copy that the runtime
    // folder cannot hold (a full tmpfs).
    std::string SpareTempFolder() override;
    // The program's folder under the configuration folder, made 0700 if missing.
    std::string ProgramFolder() override;
    std::string ProgramBaseName() override { return "zelvaro"; }

private:
    LinuxFolders folders_;
};

// The system calls the settings files are written through, in one table so
// that a test can watch their order or make one fail as a full disk does.
struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* data, std::size_t size);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fchmod)(int fd, mode_t mode);
    // Sets aside room on the disk for a file of that length.
    int (*reserve)(int fd, off_t length);
    int (*ftruncate)(int fd, off_t length);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
};

// The table in use; the system's own calls unless a test put others in.
FileCalls& SettingsFileCalls();

// Replaces the destination with a copy of the source through a temporary
// file beside it that is flushed to disk and renamed over it; the folder is
// flushed after. A symbolic link is followed and its target replaced in its
// own folder; the file keeps its permissions, and one without its owner's
// write permission is left as it is and fails the copy. A missing source
// fails and leaves the destination alone.
bool CopyFileDurably(const std::string& source, const std::string& destination);

std::unique_ptr<SettingsStore> MakeLinuxSettings(LinuxFolders folders);

} // namespace zelvaro
