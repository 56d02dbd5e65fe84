#include "tray/tray_win32.h"

#include <cstdint>
#include <optional>

#include "tray/mod_tray.h"
#include "tray/tray_controller.h"
#include "tray/tray_icon_host_win32.h"
#include "tray/tray_main_window_win32.h"
#include "tray/tray_menu_win32.h"
#include "tray/trayzor_win32.h"

namespace zelvaro {

// What Attach sets up; kept out of the header so that the main window sees only the seam.
struct Win32Tray::Parts {
    Win32TrayIconHost realHost;
    HWND mainWindow = nullptr;
    UINT taskbarCreated = 0;
    UINT showRequest = 0;
    Trayzor trayzor;
    std::optional<Win32TrayWindow> window;
    std::optional<Win32TrayMenu> menu;
    std::optional<modTray> tray;
    std::optional<TrayController> controller;
    TrayBoxes* boxes = nullptr;
};

namespace {

uint64_t HandleValue(const void* handle) {
    return reinterpret_cast<uintptr_t>(handle);
}

} // namespace

Win32Tray::Win32Tray() : calls_(&SystemUser32Calls()), parts_(std::make_unique<Parts>()) {
    host_ = &parts_->realHost;
}

Win32Tray::Win32Tray(TrayIconHost& host) : Win32Tray(host, SystemUser32Calls()) {}

Win32Tray::Win32Tray(TrayIconHost& host, const User32Calls& calls, TrackPopupMenuCall track)
    : host_(&host), calls_(&calls), track_(track), parts_(std::make_unique<Parts>()) {}

Win32Tray::~Win32Tray() = default;

void Win32Tray::Attach(HWND mainWindow, HICON icon, const std::string& tip,
                       SettingsStore& settings) {
    Parts& p = *parts_;
    if (p.controller) return;
    p.mainWindow = mainWindow;
    // Without Trayzor nothing could bring the window back from the tray, so
    // the window then simply minimises to the taskbar.
    if (!p.trayzor.Create(mainWindow, [this](TrayActivation activation) {
            parts_->controller->Activated(activation);
        }))
        return;
    p.trayzor.SetTimerHandler([this] { parts_->controller->RetryTick(); });
    // The shell broadcasts this message to every top-level window when it
    // rebuilds the notification area; 0 (failure) never matches a message.
    p.taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    // The shell runs without administrator rights; a copy that has them
    // would otherwise never hear of the rebuild.
    AllowMessageFromLowerIntegrity(*calls_, mainWindow, p.taskbarCreated);
    p.window.emplace(mainWindow);
    p.menu.emplace(mainWindow, track_);
    p.tray.emplace(*host_);
    p.controller.emplace(*p.tray, *p.window, settings,
                         TrayIdentity{HandleValue(p.trayzor.Window()), HandleValue(icon), tip,
                                      Trayzor::kCallbackMessage},
                         p.trayzor, &*p.menu);
    if (p.boxes != nullptr) p.controller->UseBoxes(*p.boxes);
}

void Win32Tray::UseBoxes(TrayBoxes& boxes) {
    parts_->boxes = &boxes;
    if (parts_->controller) parts_->controller->UseBoxes(boxes);
}

void Win32Tray::AcceptShowRequests(UINT message) {
    Parts& p = *parts_;
    p.showRequest = message;
    AllowMessageFromLowerIntegrity(*calls_, p.mainWindow, message);
}

void Win32Tray::OnMainWindowMessage(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    Parts& p = *parts_;
    if (hwnd != p.mainWindow || hwnd == nullptr) return;
    if (p.showRequest != 0 && msg == p.showRequest) {
        if (p.controller) {
            p.controller->ShowRequested();
        } else {
            // No tray, so the window can only be on the taskbar.
            ShowWindow(hwnd, SW_RESTORE);
            SetForegroundWindow(hwnd);
        }
        return;
    }
    if (!p.controller) return;
    if (msg == WM_SIZE)
        p.controller->Resize();
    else if (msg == WM_DESTROY)
        p.controller->WindowDestroyed();
    else if (p.taskbarCreated != 0 && msg == p.taskbarCreated)
        p.controller->TaskbarCreated();
}

void Win32Tray::DpiChanged(int dpi) {
    parts_->trayzor.SetDpi(dpi);
}

void Win32Tray::IconChanged(HICON icon) {
    if (parts_->controller) parts_->controller->IconChanged(HandleValue(icon));
}

HWND Win32Tray::TrayzorWindow() const {
    return parts_->trayzor.Window();
}

bool Win32Tray::InTray() const {
    return parts_->controller && parts_->controller->State() == TrayState::InTray;
}

} // namespace zelvaro
