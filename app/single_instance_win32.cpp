#include "app/single_instance_win32.h"

namespace zelvaro {

MutexAnswer Win32InstanceMutex::Create() {
    // A second question lets go of this instance's own mutex first, so it is
    // not taken for another instance's.
    mutex_.reset();
    // The mutex stays open for the whole run; the next start finds it.
    const HANDLE created = CreateMutexA(nullptr, FALSE, kInstanceMutexName);
    const DWORD error = GetLastError();
    mutex_.reset(created);
    if (created == nullptr)
        return error == ERROR_ACCESS_DENIED ? MutexAnswer::AccessDenied : MutexAnswer::Failed;
    return error == ERROR_ALREADY_EXISTS ? MutexAnswer::AlreadyExists : MutexAnswer::Created;
}

} // namespace zelvaro
