// The test for another running copy of the program: a named mutex that the
// first copy creates and holds for its whole run.
#pragma once

namespace zelvaro {

// What the system answered when asked to create the program's mutex.
enum class MutexAnswer {
    Created,       // no other copy holds it
    AlreadyExists, // another copy made it; this one now shares it
    AccessDenied,  // another copy, started as administrator, made it
    Failed,        // the system could make no mutex at all
};

class InstanceMutex {
public:
    virtual ~InstanceMutex() = default;
    // Creates the mutex, or opens the one another copy made, and holds it.
    virtual MutexAnswer Create() = 0;
};

// True when the mutex shows another copy running. A normal start cannot open
// the mutex of a copy that runs as administrator, and that refusal means the
// same as finding it. A system that makes no mutex at all lets the program run.
bool AnotherCopyRuns(InstanceMutex& mutex);

} // namespace zelvaro
