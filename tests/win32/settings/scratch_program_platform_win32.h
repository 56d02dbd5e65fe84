// The real Windows platform with the program file placed in a folder of the
// test's choosing, and TMP pointed at a folder of its own, so a test can see
// both settings files without touching the test program's own folder.
#pragma once

#include "settings/settings_platform_win32.h"

#include <windows.h>

#include <optional>
#include <string>

namespace zelvaro::testing {

class ScratchProgramPlatform : public Win32SettingsPlatform {
public:
    explicit ScratchProgramPlatform(std::string folder) : folder_(std::move(folder)) {}
    std::string ProgramFolder() override { return folder_; }
    std::string ProgramBaseName() override { return "zelvaro"; }

private:
    std::string folder_;
};

// Sets a variable of the process environment, which GetTempPathA reads, and
// puts the old value back.
class ScopedProcessVariable {
public:
    ScopedProcessVariable(std::string name, const std::string& value) : name_(std::move(name)) {
        char old[MAX_PATH * 4];
        DWORD length = GetEnvironmentVariableA(name_.c_str(), old, sizeof old);
        if (length > 0 && length < sizeof old) old_ = std::string(old, length);
        SetEnvironmentVariableA(name_.c_str(), value.c_str());
    }
    ~ScopedProcessVariable() {
        SetEnvironmentVariableA(name_.c_str(), old_ ? old_->c_str() : nullptr);
    }
    ScopedProcessVariable(const ScopedProcessVariable&) = delete;
    ScopedProcessVariable& operator=(const ScopedProcessVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

} // namespace zelvaro::testing
