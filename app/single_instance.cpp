#include "app/single_instance.h"

namespace zelvaro {

bool AnotherCopyRuns(InstanceMutex& mutex) {
    const MutexAnswer answer = mutex.Create();
    return answer == MutexAnswer::AlreadyExists || answer == MutexAnswer::AccessDenied;
}

} // namespace zelvaro
