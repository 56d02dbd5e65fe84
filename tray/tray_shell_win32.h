// The tray's shell interface bound to shell32's Shell_NotifyIconA.
#pragma once

#include "tray/tray_shell.h"

namespace zelvaro {

class Win32TrayShell final : public TrayShell {
public:
    bool Shell_NotifyIconA(uint32_t operation, std::span<const uint8_t> record) override;
};

} // namespace zelvaro
