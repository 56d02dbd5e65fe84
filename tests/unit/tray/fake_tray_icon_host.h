// A notification area for tests: it keeps the icons it was given, refuses what
// a real shell refuses (a second add of the same icon, a change or removal of
// an unknown one) and records every call with the icon it was given.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tray/tray_icon_host.h"

namespace zelvaro::test {

enum class TrayOperation { Add, Change, Remove };

struct HostCall {
    TrayOperation operation;
    TrayData data;
};

class FakeTrayIconHost : public TrayIconHost {
public:
    bool Add(const TrayData& data) override {
        if (!Note(TrayOperation::Add, data)) return false;
        if (lateAdds > 0) {
            // Carried out, but the caller stopped waiting for the answer.
            --lateAdds;
            icons.insert(Key(data));
            return false;
        }
        return icons.insert(Key(data)).second;
    }
    bool Change(const TrayData& data) override {
        return Note(TrayOperation::Change, data) && icons.count(Key(data)) == 1;
    }
    bool Remove(const TrayData& data) override {
        return Note(TrayOperation::Remove, data) && icons.erase(Key(data)) == 1;
    }

    // The shell goes away and comes back empty, as when it restarts.
    void Restart() { icons.clear(); }

    // Whether a notification area is there to take icons at all.
    bool present = true;
    // How many of the next adds a busy shell answers too late: the icon is
    // added all the same, and the call reports failure.
    int lateAdds = 0;
    std::set<std::pair<uint64_t, uint32_t>> icons;
    std::vector<HostCall> calls;
    // When set, each call's operation is noted here too, to check its order among other steps.
    std::vector<std::string>* log = nullptr;

private:
    // Records the call; false when there is no notification area to do it.
    bool Note(TrayOperation operation, const TrayData& data) {
        calls.push_back({operation, data});
        if (log)
            log->push_back(operation == TrayOperation::Add      ? "add"
                           : operation == TrayOperation::Change ? "modify"
                                                                : "delete");
        return present;
    }
    // The icon's identity: its window and its number.
    static std::pair<uint64_t, uint32_t> Key(const TrayData& data) {
        return {data.window, data.id};
    }
};

} // namespace zelvaro::test
