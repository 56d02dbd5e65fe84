// What the tray module needs from the shell: one call that adds, changes or
// removes a notification icon, given the icon record's bytes.
#pragma once

#include <cstdint>
#include <span>

namespace zelvaro {

enum class TrayOperation {
    Add,
    Modify,
    Delete,
};

class TrayShell {
public:
    virtual ~TrayShell() = default;
    // True when the shell did what was asked.
    virtual bool Shell_NotifyIconA(TrayOperation operation, std::span<const uint8_t> record) = 0;
};

} // namespace zelvaro
