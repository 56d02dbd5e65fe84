#include "tray/tray_shell_win32.h"

#include <windows.h>

#include <shellapi.h>

#include <cstring>

#include "tray/tray_record.h"

namespace zelvaro {

static_assert(NOTIFYICONDATAA_V1_SIZE == TrayRecordSize(kNativeTrayHandleWidth),
              "the portable record must match this platform's first NOTIFYICONDATAA form");

bool Win32TrayShell::Shell_NotifyIconA(uint32_t operation, std::span<const uint8_t> record) {
    // Copied into the real structure so that the shell reads an aligned record;
    // its cbSize still tells the shell to read only the first form.
    NOTIFYICONDATAA data{};
    if (record.size() > sizeof data) return false;
    std::memcpy(&data, record.data(), record.size());
    return ::Shell_NotifyIconA(operation, &data) != FALSE;
}

} // namespace zelvaro
