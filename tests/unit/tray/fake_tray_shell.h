// A notification area for tests: it keeps the icons it was given, refuses what
// a real shell refuses (a second add of the same icon, a change or removal of
// an unknown one) and records every call with the record's bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tray/tray_shell.h"

namespace zelvaro::test {

struct ShellCall {
    TrayOperation operation;
    std::vector<uint8_t> record;
};

inline uint32_t ReadU32(const std::vector<uint8_t>& bytes, std::size_t offset) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(bytes.at(offset + i)) << (8 * i);
    return value;
}

class FakeTrayShell : public TrayShell {
public:
    bool Shell_NotifyIconA(TrayOperation operation, std::span<const uint8_t> record) override {
        calls.push_back({operation, {record.begin(), record.end()}});
        if (log)
            log->push_back(operation == TrayOperation::Add      ? "add"
                           : operation == TrayOperation::Modify ? "modify"
                                                                : "delete");
        const auto key = Key(calls.back().record);
        if (!present) return false;
        switch (operation) {
        case TrayOperation::Add:
            if (lateAdds > 0) {
                // Carried out, but the caller stopped waiting for the answer.
                --lateAdds;
                icons.insert(key);
                return false;
            }
            return icons.insert(key).second;
        case TrayOperation::Modify:
            return icons.count(key) == 1;
        case TrayOperation::Delete:
            return icons.erase(key) == 1;
        }
        return false;
    }

    // The shell goes away and comes back empty, as when it restarts.
    void Restart() { icons.clear(); }

    // Whether a notification area is there to take icons at all.
    bool present = true;
    // How many of the next adds a busy shell answers too late: the icon is
    // added all the same, and the call reports failure.
    int lateAdds = 0;
    std::set<std::pair<uint64_t, uint32_t>> icons;
    std::vector<ShellCall> calls;
    // When set, each call's operation is noted here too, to check its order among other steps.
    std::vector<std::string>* log = nullptr;

private:
    // The icon's identity: its window and its number, in either first form.
    static std::pair<uint64_t, uint32_t> Key(const std::vector<uint8_t>& record) {
        if (record.size() == 88) return {ReadU32(record, 4), ReadU32(record, 8)};
        if (record.size() == 104)
            return {ReadU32(record, 8) | uint64_t{ReadU32(record, 12)} << 32, ReadU32(record, 16)};
        return {0, 0};
    }
};

} // namespace zelvaro::test
