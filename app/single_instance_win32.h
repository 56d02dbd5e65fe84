// The program's named mutex on Windows, held until this object goes away.
#pragma once

#include <windows.h>

#include "app/single_instance.h"
#include "support/unique_handle_win32.h"

namespace zelvaro {

// The mutex that marks a running instance, in the session's namespace.
inline constexpr const char* kInstanceMutexName = "Local\\Zelvaro-single-instance";

class Win32InstanceMutex : public InstanceMutex {
public:
    Win32InstanceMutex() = default;
    Win32InstanceMutex(const Win32InstanceMutex&) = delete;
    Win32InstanceMutex& operator=(const Win32InstanceMutex&) = delete;

    MutexAnswer Create() override;

private:
    UniqueKernelHandle mutex_;
};

} // namespace zelvaro
