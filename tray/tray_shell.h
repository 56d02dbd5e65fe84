// What the tray module needs from the shell: one call that adds, changes or
// removes a notification icon, given the icon record's bytes.
#pragma once

#include <cstdint>
#include <span>

namespace zelvaro {

// The shell's operation numbers (NIM_ADD, NIM_MODIFY, NIM_DELETE).
inline constexpr uint32_t kTrayOpAdd = 0;
inline constexpr uint32_t kTrayOpModify = 1;
inline constexpr uint32_t kTrayOpDelete = 2;

class TrayShell {
public:
    virtual ~TrayShell() = default;
    // True when the shell did what was asked.
    virtual bool Shell_NotifyIconA(uint32_t operation, std::span<const uint8_t> record) = 0;
};

} // namespace zelvaro
