#include "tray/tray_icon_host_win32.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tray/tray_record.h"

namespace zelvaro {

namespace {

// The first form ends with a 64-character tip; later forms make the field longer.
static_assert(offsetof(NOTIFYICONDATAA, szTip) + kTrayTipSize == NOTIFYICONDATAA_V1_SIZE,
              "the first form's tip must end the first form's record");

bool Send(DWORD message, const TrayData& data) {
    NOTIFYICONDATAA record = NotifyIconRecord(data);
    return Shell_NotifyIconA(message, &record) != FALSE;
}

} // namespace

NOTIFYICONDATAA NotifyIconRecord(const TrayData& data) {
    // Zeroed first, so that the fields of later forms, which the first
    // form's size tells the shell not to read, hold nothing.
    NOTIFYICONDATAA record{};
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = reinterpret_cast<HWND>(static_cast<uintptr_t>(data.window));
    record.uID = data.id;
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record.uCallbackMessage = data.callbackMessage;
    record.hIcon = reinterpret_cast<HICON>(static_cast<uintptr_t>(data.icon));
    const auto tip = TrayTipField(data.tip);
    std::copy(tip.begin(), tip.end(), record.szTip);
    return record;
}

bool Win32TrayIconHost::Add(const TrayData& data) {
    return Send(NIM_ADD, data);
}

bool Win32TrayIconHost::Change(const TrayData& data) {
    return Send(NIM_MODIFY, data);
}

bool Win32TrayIconHost::Remove(const TrayData& data) {
    return Send(NIM_DELETE, data);
}

} // namespace zelvaro
