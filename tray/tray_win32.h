// The notification-area icon on the main window: minimising puts the window in
// the tray, a left double click on the icon brings it back. The main window
// attaches it once and passes it every message it receives.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "settings/settings_store.h"
#include "support/user32_calls_win32.h"
#include "tray/tray_boxes.h"
#include "tray/tray_menu_win32.h"

namespace zelvaro {

class TrayIconHost;

class Win32Tray {
public:
    // Talks to the real shell (Shell_NotifyIconA).
    Win32Tray();
    // Talks to the given notification area instead; it must outlive this object.
    explicit Win32Tray(TrayIconHost& host);
    // Talks to the given notification area, uses the given user32 calls and
    // runs the icon's menu with track; host and calls must outlive this object.
    Win32Tray(TrayIconHost& host, const User32Calls& calls,
              TrackPopupMenuCall track = TrackPopupMenu);
    ~Win32Tray();
    Win32Tray(const Win32Tray&) = delete;
    Win32Tray& operator=(const Win32Tray&) = delete;

    // Creates the hidden Trayzor child window (375 x 375 twips at 0,0, not visible) on the
    // main window. The settings store must outlive this object.
    void Attach(HWND mainWindow, HICON icon, const std::string& tip, SettingsStore& settings);
    // Called with every message of the main window before it is handled (WM_SIZE minimise →
    // tray; TaskbarCreated → re-add; a show request → the window back and in front).
    void OnMainWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // The main window is shown at another resolution: Trayzor keeps its twips.
    void DpiChanged(int dpi);
    // The main window's small icon is now this one; the notification area's follows.
    void IconChanged(HICON icon);
    // After Attach: this registered message asks for the window, as another
    // start of the program sends it. Like "TaskbarCreated" it may come from a
    // program of lower integrity.
    void AcceptShowRequests(UINT message);

    // The boxes the icon's menu shows and toggles; they must outlive the icon.
    void UseBoxes(TrayBoxes& boxes);

    // The window that receives the icon's callback messages (null before Attach).
    HWND TrayzorWindow() const;
    // Whether the window is hidden with its icon in the notification area.
    bool InTray() const;

private:
    struct Parts;
    TrayIconHost* host_;
    const User32Calls* calls_;
    TrackPopupMenuCall track_ = TrackPopupMenu;
    std::unique_ptr<Parts> parts_;
};

} // namespace zelvaro
