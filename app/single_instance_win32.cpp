#include "app/single_instance_win32.h"

namespace zelvaro {

Win32InstanceMutex::~Win32InstanceMutex() {
    if (mutex_ != nullptr) CloseHandle(mutex_);
}

MutexAnswer Win32InstanceMutex::Create() {
    if (mutex_ != nullptr) CloseHandle(mutex_);
    // The mutex stays open for the whole run; the next start finds it.
    mutex_ = CreateMutexA(nullptr, FALSE, kInstanceMutexName);
    const DWORD error = GetLastError();
    if (mutex_ == nullptr)
        return error == ERROR_ACCESS_DENIED ? MutexAnswer::AccessDenied : MutexAnswer::Failed;
    return error == ERROR_ALREADY_EXISTS ? MutexAnswer::AlreadyExists : MutexAnswer::Created;
}

} // namespace zelvaro
