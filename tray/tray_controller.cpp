#include "tray/tray_controller.h"

#include <utility>

namespace zelvaro {

TrayController::TrayController(modTray& tray, TrayWindow& window, SettingsStore& settings,
                               TrayIdentity identity)
    : tray_(tray), window_(window), settings_(settings), identity_(std::move(identity)) {}

void TrayController::Resize() {
    if (!window_.IsMinimised()) {
        // Restored from the taskbar after the shell refused the icon.
        if (state_ == TrayState::OnTaskbar) state_ = TrayState::Shown;
        return;
    }
    if (state_ != TrayState::Shown) return;
    // A hidden window without an icon could never be brought back, so it is
    // hidden only once the shell has taken the icon.
    if (AddIcon()) {
        window_.Hide();
        state_ = TrayState::InTray;
    } else {
        state_ = TrayState::OnTaskbar;
    }
    settings_.BackupSettings();
}

void TrayController::TrayzorMouseMove(TrayMouseMessage mouseMessage) {
    if (state_ != TrayState::InTray || mouseMessage != TrayMouseMessage::LeftDoubleClick) return;
    window_.SetNormal();
    window_.Show();
    // Nothing is left to do if the shell has already dropped the icon.
    (void)tray_.TrayRemove();
    state_ = TrayState::Shown;
}

void TrayController::TaskbarCreated() {
    if (state_ == TrayState::InTray) {
        // A shell that kept the icon refuses a second add; changing it then
        // leaves exactly the one icon.
        if (AddIcon() || tray_.TrayModify(kTrayModifyIcon, identity_.icon)) return;
        window_.ShowMinimised();
        state_ = TrayState::OnTaskbar;
    } else if (state_ == TrayState::OnTaskbar && window_.IsMinimised()) {
        // The notification area is back: finish the minimise the user asked for.
        if (AddIcon()) {
            window_.Hide();
            state_ = TrayState::InTray;
        }
    }
}

void TrayController::WindowDestroyed() {
    if (state_ != TrayState::InTray) return;
    (void)tray_.TrayRemove();
    state_ = TrayState::Shown;
}

bool TrayController::AddIcon() {
    return tray_.TrayAdd(identity_.trayzor, identity_.icon, identity_.tip,
                         identity_.callbackMessage);
}

} // namespace zelvaro
