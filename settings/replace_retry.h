// How a replace that meets a file held open by another program is tried
// again. Virus scanners and the search indexer open a file that was just
// written for a few milliseconds; a replace is tried for about half a second
// before the change is left in the source alone.
#pragma once

namespace zelvaro {

enum class ReplaceAttempt {
    Done,
    Held,   // another program has the destination open; worth another try
    Failed, // anything else; another try would fail the same way
};

inline constexpr int kReplaceTries = 10;
inline constexpr int kReplacePauseMs = 50;

// Runs the attempt until it is done, fails for good or has been tried
// kReplaceTries times, with pause(kReplacePauseMs) between two tries.
template <typename Attempt, typename Pause> bool ReplaceWhileHeld(Attempt attempt, Pause pause) {
    for (int tries = 1;; ++tries) {
        const ReplaceAttempt result = attempt();
        if (result == ReplaceAttempt::Done) return true;
        if (result == ReplaceAttempt::Failed || tries == kReplaceTries) return false;
        pause(kReplacePauseMs);
    }
}

} // namespace zelvaro
