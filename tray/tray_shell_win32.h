// The tray's shell interface bound to shell32's Shell_NotifyIconA.
#pragma once

#include <windows.h>

#include "tray/tray_shell.h"

namespace zelvaro {

// The NIM_* number Shell_NotifyIconA takes for an operation.
DWORD NotifyIconMessage(TrayOperation operation);

class Win32TrayShell final : public TrayShell {
public:
    bool Shell_NotifyIconA(TrayOperation operation, std::span<const uint8_t> record) override;
};

} // namespace zelvaro
