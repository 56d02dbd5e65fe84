// The tray's two states, shown and in the tray, driven by the main window's
// Resize event, the icon's mouse messages and the shell's "TaskbarCreated".
#pragma once

#include <cstdint>

#include "settings/settings_store.h"
#include "tray/mod_tray.h"
#include "tray/tray_mouse.h"
#include "tray/tray_window.h"

namespace zelvaro {

enum class TrayState {
    Shown,     // window visible, no icon
    InTray,    // window hidden, icon present
    OnTaskbar, // minimised on the taskbar because the shell would not take the icon
};

class TrayController {
public:
    // All three must outlive the controller.
    TrayController(modTray& tray, TrayWindow& window, SettingsStore& settings,
                   TrayIdentity identity);

    // The main window's Resize event.
    void Resize();
    // Trayzor's MouseMove event, with the mouse message the shell reports;
    // only a left double click brings the window back.
    void TrayzorMouseMove(TrayMouseMessage mouseMessage);
    // The notification area was rebuilt (the shell restarted); it may or may
    // not still hold the old icon.
    void TaskbarCreated();
    // The main window is going away; its icon must not outlive it.
    void WindowDestroyed();

    TrayState State() const { return state_; }

private:
    bool AddIcon();

    modTray& tray_;
    TrayWindow& window_;
    SettingsStore& settings_;
    TrayIdentity identity_;
    TrayState state_ = TrayState::Shown;
};

} // namespace zelvaro
