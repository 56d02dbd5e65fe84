// The notification area bound to shell32's Shell_NotifyIconA, with the icon
// record in the shell's first and shortest NOTIFYICONDATAA form.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include "tray/tray_icon_host.h"

namespace zelvaro {

// The record for the icon: 88 bytes on 32-bit Windows, its cbSize saying
// so; the callback message, the icon and the tip all valid; the tip cut to
// 63 characters, then a NUL, then spaces.
NOTIFYICONDATAA NotifyIconRecord(const TrayData& data);

class Win32TrayIconHost final : public TrayIconHost {
public:
    bool Add(const TrayData& data) override;
    bool Change(const TrayData& data) override;
    bool Remove(const TrayData& data) override;
};

} // namespace zelvaro
