#include "tray/tray_shell_win32.h"

#include <shellapi.h>

#include <cstring>

#include "tray/tray_record.h"

namespace zelvaro {

static_assert(NOTIFYICONDATAA_V1_SIZE == TrayRecordSize(kNativeTrayHandleWidth),
              "the portable record must match this platform's first NOTIFYICONDATAA form");

DWORD NotifyIconMessage(TrayOperation operation) {
    switch (operation) {
    case TrayOperation::Add:
        return NIM_ADD;
    case TrayOperation::Modify:
        return NIM_MODIFY;
    case TrayOperation::Delete:
        return NIM_DELETE;
    }
    return NIM_DELETE;
}

bool Win32TrayShell::Shell_NotifyIconA(TrayOperation operation, std::span<const uint8_t> record) {
    // Copied into the real structure so that the shell reads an aligned record;
    // its cbSize still tells the shell to read only the first form.
    NOTIFYICONDATAA data{};
    if (record.size() > sizeof data) return false;
    std::memcpy(&data, record.data(), record.size());
    return ::Shell_NotifyIconA(NotifyIconMessage(operation), &data) != FALSE;
}

} // namespace zelvaro
