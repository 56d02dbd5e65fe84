// The tray's two states, shown and in the tray, driven by the main window's
// Resize event, the icon's activations, its menu and the notification area's
// rebuilds, and the ways between them when the notification area is slow or
// not there.
#pragma once

#include <cstdint>
#include <vector>

#include "settings/settings_store.h"
#include "tray/mod_tray.h"
#include "tray/tray_activation.h"
#include "tray/tray_boxes.h"
#include "tray/tray_menu.h"
#include "tray/tray_timer.h"
#include "tray/tray_window.h"

namespace zelvaro {

enum class TrayState {
    Shown,     // window visible, no icon
    InTray,    // window hidden, icon present
    Waiting,   // minimised on the taskbar while the add is tried again
    OnTaskbar, // minimised on the taskbar because the shell would not take the icon
};

// A shell that is busy (at sign-in) answers an add late or not at all; the
// add is then tried again this often, this far apart, before the window is
// left on the taskbar.
inline constexpr int kTrayAddRetries = 5;
inline constexpr uint32_t kTrayAddRetryMs = 2000;

class TrayController {
public:
    // All must outlive the controller. A view whose notification area shows
    // the menu by itself (from MenuItems) gives no menu.
    TrayController(modTray& tray, TrayWindow& window, SettingsStore& settings,
                   TrayIdentity identity, TrayTimer& timer, TrayMenu* menu);

    // The main window's Resize event.
    void Resize();
    // The icon was activated: the window comes back, whatever the state;
    // or its menu was asked for.
    void Activated(TrayActivation activation);
    // The boxes the menu shows and toggles; until they are given, their
    // items show no check mark and do nothing. They must outlive the controller.
    void UseBoxes(TrayBoxes& boxes) { boxes_ = &boxes; }
    // The icon menu's items, in order: Restore (the default), the
    // accelerator's, the dwell click's and the auto-click's boxes with their
    // check marks as the boxes stand now, Quit.
    std::vector<TrayMenuItem> MenuItems() const;
    // The user chose from the icon's menu. Quit asks the window's quit
    // question and leaves the window where it is; a No keeps it in the tray.
    void MenuChosen(TrayMenuChoice choice);
    // Another start of the program asks for the window: it comes back from
    // the tray or the taskbar and goes in front.
    void ShowRequested();
    // The window's icon is now this one (a new resolution); an icon in the
    // notification area takes it too.
    void IconChanged(uint64_t icon);
    // The notification area was rebuilt (the shell restarted); it may or may
    // not still hold the old icon.
    void TaskbarCreated();
    // The main window is going away; its icon must not outlive it.
    void WindowDestroyed();
    // The timer started while waiting for the shell has ticked.
    void RetryTick();

    TrayState State() const { return state_; }

private:
    // Adds the icon, or finds it there after an add that reported failure:
    // the shell's answer may come too late while the icon is still added, and
    // a change of the same record succeeds only for an icon that exists.
    bool AddOrFindIcon();
    void RemoveIcon();
    void StopWaiting();
    // Shows the window in its normal state and removes the icon.
    void Restore();
    void OpenMenu();

    modTray& tray_;
    TrayWindow& window_;
    SettingsStore& settings_;
    TrayIdentity identity_;
    TrayTimer& timer_;
    TrayMenu* menu_;
    TrayBoxes* boxes_ = nullptr;
    TrayState state_ = TrayState::Shown;
    // Whether the shell may hold an icon of ours: after any add, until the
    // icon is removed.
    bool iconMayExist_ = false;
    int retriesLeft_ = 0;
    // The menu runs a loop of its own, in which the icon's messages go on
    // arriving; a second menu is not opened over the first.
    bool menuOpen_ = false;
};

} // namespace zelvaro
