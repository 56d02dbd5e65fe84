#include "tray/tray_controller.h"

#include <iterator>
#include <optional>
#include <utility>

namespace zelvaro {

TrayController::TrayController(modTray& tray, TrayWindow& window, SettingsStore& settings,
                               TrayIdentity identity, TrayTimer& timer, TrayMenu* menu)
    : tray_(tray), window_(window), settings_(settings), identity_(std::move(identity)),
      timer_(timer), menu_(menu) {}

void TrayController::Resize() {
    if (!window_.IsMinimised()) {
        // Restored from the taskbar while the shell was slow or refused the icon.
        if (state_ == TrayState::Waiting || state_ == TrayState::OnTaskbar) {
            StopWaiting();
            // An add that reported failure may have added the icon after all.
            RemoveIcon();
            state_ = TrayState::Shown;
        }
        return;
    }
    if (state_ != TrayState::Shown) return;
    // A hidden window without an icon could never be brought back, so it is
    // hidden only once the shell has taken the icon.
    if (AddOrFindIcon()) {
        window_.Hide();
        state_ = TrayState::InTray;
    } else {
        // Tried again from a timer: a sleep would stop the window and the
        // mouse engine for as long.
        state_ = TrayState::Waiting;
        retriesLeft_ = kTrayAddRetries;
        timer_.Start(kTrayAddRetryMs);
    }
    settings_.BackupSettings();
}

void TrayController::RetryTick() {
    if (state_ != TrayState::Waiting) {
        timer_.Stop();
        return;
    }
    if (AddOrFindIcon()) {
        StopWaiting();
        window_.Hide();
        state_ = TrayState::InTray;
        return;
    }
    if (--retriesLeft_ > 0) return;
    StopWaiting();
    state_ = TrayState::OnTaskbar;
}

namespace {

constexpr TrayMenuItem kMenuItems[] = {
    {TrayMenuChoice::Restore, "&Restore", true},
    {TrayMenuChoice::Accelerator, "&Accelerator", false, true},
    {TrayMenuChoice::DwellClick, "&Dwell click", false, true},
    {TrayMenuChoice::AutoClick, "A&uto-click", false, true},
    {TrayMenuChoice::Quit, "&Quit", false},
};

// The box a menu item toggles; none for the others.
std::optional<TrayBox> BoxOf(TrayMenuChoice choice) {
    switch (choice) {
    case TrayMenuChoice::Accelerator:
        return TrayBox::Accelerator;
    case TrayMenuChoice::DwellClick:
        return TrayBox::DwellClick;
    case TrayMenuChoice::AutoClick:
        return TrayBox::AutoClick;
    default:
        return std::nullopt;
    }
}

} // namespace

void TrayController::Activated(TrayActivation activation) {
    // Only an icon of ours is activated; it can be there whatever state the
    // program believes it is in, since a late answer to an add still adds it.
    if (!iconMayExist_) return;
    if (activation == TrayActivation::Activate)
        Restore();
    else
        OpenMenu();
}

std::vector<TrayMenuItem> TrayController::MenuItems() const {
    std::vector<TrayMenuItem> items(std::begin(kMenuItems), std::end(kMenuItems));
    for (TrayMenuItem& item : items)
        if (const auto box = BoxOf(item.choice); box && boxes_ != nullptr)
            item.checked = boxes_->Selected(*box);
    return items;
}

void TrayController::OpenMenu() {
    if (menuOpen_ || menu_ == nullptr) return;
    menuOpen_ = true;
    const std::vector<TrayMenuItem> items = MenuItems();
    const TrayMenuChoice choice = menu_->Show(items);
    menuOpen_ = false;
    MenuChosen(choice);
}

void TrayController::MenuChosen(TrayMenuChoice choice) {
    switch (choice) {
    case TrayMenuChoice::Restore:
        // A double click while the menu was open may have restored it already.
        if (iconMayExist_) Restore();
        break;
    case TrayMenuChoice::Accelerator:
    case TrayMenuChoice::DwellClick:
    case TrayMenuChoice::AutoClick:
        // The window stays where it is, shown or in the tray.
        if (boxes_ != nullptr) boxes_->Click(*BoxOf(choice));
        break;
    case TrayMenuChoice::Quit:
        window_.Close();
        break;
    case TrayMenuChoice::None:
        break;
    }
}

void TrayController::ShowRequested() {
    if (state_ != TrayState::Shown || iconMayExist_) Restore();
    window_.BringToFront();
}

void TrayController::IconChanged(uint64_t icon) {
    identity_.icon = icon;
    if (iconMayExist_) static_cast<void>(tray_.TrayModify(kTrayModifyIcon, icon));
}

void TrayController::Restore() {
    StopWaiting();
    // Set first, so that the Resize the restore raises finds nothing to do.
    state_ = TrayState::Shown;
    window_.SetNormal();
    window_.Show();
    RemoveIcon();
}

void TrayController::TaskbarCreated() {
    if (state_ == TrayState::InTray) {
        // A shell that kept the icon refuses a second add; changing it then
        // leaves exactly the one icon.
        if (AddOrFindIcon()) return;
        window_.ShowMinimised();
        state_ = TrayState::OnTaskbar;
    } else if ((state_ == TrayState::Waiting || state_ == TrayState::OnTaskbar) &&
               window_.IsMinimised()) {
        // The notification area is back: finish the minimise the user asked for.
        if (AddOrFindIcon()) {
            StopWaiting();
            window_.Hide();
            state_ = TrayState::InTray;
        }
    }
}

void TrayController::WindowDestroyed() {
    StopWaiting();
    RemoveIcon();
    state_ = TrayState::Shown;
}

bool TrayController::AddOrFindIcon() {
    iconMayExist_ = true;
    return tray_.TrayAdd(identity_.trayzor, identity_.icon, identity_.tip,
                         identity_.callbackMessage) ||
           tray_.TrayModify(kTrayModifyIcon, identity_.icon);
}

void TrayController::RemoveIcon() {
    if (!iconMayExist_) return;
    // Nothing is left to do if the shell has already dropped the icon.
    static_cast<void>(tray_.TrayRemove());
    iconMayExist_ = false;
}

void TrayController::StopWaiting() {
    if (state_ == TrayState::Waiting) timer_.Stop();
}

} // namespace zelvaro
