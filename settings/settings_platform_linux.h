// The settings store's platform on Linux: zelvaro.ini in the user's
// configuration folder ($XDG_CONFIG_HOME/zelvaro, made private), the working
// copy in the user's runtime folder ($XDG_RUNTIME_DIR, never a shared /tmp),
// and every replace written, flushed to disk and renamed into place, its
// folder flushed too, so that a power cut leaves the old file or the new one.
#pragma once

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

    bool CopyWholeFile(const std::string& source, const std::string& destination) override;
    std::string TempFolder() override;
    // The program's folder under the configuration folder, made 0700 if missing.
    std::string ProgramFolder() override;
    std::string ProgramBaseName() override { return "zelvaro"; }

private:
    LinuxFolders folders_;
};

// Replaces the destination with a copy of the source through a temporary
// file beside it that is flushed to disk and renamed over it; the folder is
// flushed after. A missing source fails and leaves the destination alone.
bool CopyFileDurably(const std::string& source, const std::string& destination);

std::unique_ptr<SettingsStore> MakeLinuxSettings(LinuxFolders folders);

} // namespace zelvaro
