// The notification-area icon on Linux through QSystemTrayIcon (a
// StatusNotifierItem where a host is registered, XEmbed otherwise), driven
// by the portable TrayController: a minimised window goes to the tray once
// a host has taken the icon, and the icon's activation and menu reach the
// controller in its own words.
#pragma once

#include <QDBusServiceWatcher>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "settings/settings_store.h"
#include "tray/mod_tray.h"
#include "tray/tray_activation.h"
#include "tray/tray_controller.h"
#include "tray/tray_icon_host.h"
#include "tray/tray_menu.h"
#include "tray/tray_timer.h"
#include "tray/tray_window.h"

class QWidget;

namespace zelvaro {

// What Qt's report of the icon's activation asks of the tray. A host that
// shows a menu does so by itself, so no report asks for the menu; a single
// click on an XEmbed icon keeps the window in the tray, as on Windows, where
// a StatusNotifierItem host's activation is its single click.
std::optional<TrayActivation> TrayActivationOf(QSystemTrayIcon::ActivationReason reason,
                                               bool embeddedIcon);

// Fills a menu with the items, the default one in bold; triggering an item
// gives its choice to chosen.
void FillTrayMenu(QMenu& menu, TrayMenuItems items,
                  const std::function<void(TrayMenuChoice)>& chosen);

// The notification area as QSystemTrayIcon offers it: one icon, shown or not.
// Qt decides once per process, when its first icon is made, whether icons go
// to a StatusNotifierItem host; so the icon is made only once a host of
// either kind is there, and a host that comes later is still used.
class QtTrayIconHost final : public TrayIconHost {
public:
    // The icon's picture, and what is done with the icon once it is made.
    QtTrayIconHost(const QIcon& picture, std::function<void(QSystemTrayIcon&)> made)
        : picture_(picture), made_(std::move(made)) {}
    // Refused with no tray host, and for an icon already there, as a shell
    // refuses a second add.
    bool Add(const TrayData& data) override;
    bool Change(const TrayData& data) override;
    bool Remove(const TrayData& data) override;

    // Whether the icon is shown in a tray now.
    bool Shown() const { return icon_ && icon_->isVisible(); }
    // Runs each time a StatusNotifierItem host comes or goes, once an icon
    // has been asked for.
    std::function<void()> hostsChanged;

private:
    // Whether a tray that could show the icon is on the session now: before
    // the icon is made, one of either kind; after, one of the icon's kind.
    bool HostPresent() const;
    void WatchHosts();

    QIcon picture_;
    std::function<void(QSystemTrayIcon&)> made_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    // Whether Qt made the icon a StatusNotifierItem.
    bool itemIcon_ = false;
    std::unique_ptr<QDBusServiceWatcher> watcher_;
};

class QtTrayWindow final : public TrayWindow {
public:
    QtTrayWindow(QWidget& window, const QtTrayIconHost& host) : window_(window), host_(host) {}
    bool IsMinimised() const override;
    void Hide() override;
    void SetNormal() override;
    void Show() override;
    void ShowMinimised() override;
    void Close() override;
    void BringToFront() override;

private:
    QWidget& window_;
    const QtTrayIconHost& host_;
};

class QtTrayTimer final : public TrayTimer {
public:
    explicit QtTrayTimer(QTimer& timer) : timer_(timer) {}
    void Start(uint32_t intervalMs) override { timer_.start(static_cast<int>(intervalMs)); }
    void Stop() override { timer_.stop(); }

private:
    QTimer& timer_;
};

class QtTray {
public:
    // Both must outlive the tray.
    QtTray(QWidget& window, const QIcon& icon, SettingsStore& settings);
    QtTray(const QtTray&) = delete;
    QtTray& operator=(const QtTray&) = delete;
    ~QtTray();

    // The window's state changed: minimised, it goes to the tray when a
    // tray host takes the icon, and waits on the taskbar while none does.
    void WindowStateChanged() { controller_.Resize(); }
    // Another start asks for the window: back from the tray, in front.
    void ShowRequested() { controller_.ShowRequested(); }
    bool InTray() const { return controller_.State() == TrayState::InTray; }
    // The icon's menu, as the tray host shows it.
    const QMenu& Menu() const { return menu_; }
    // The boxes the menu shows and toggles; they must outlive the tray.
    void UseBoxes(TrayBoxes& boxes) {
        controller_.UseBoxes(boxes);
        UpdateChecks();
    }
    std::vector<TrayMenuItem> MenuItems() const { return controller_.MenuItems(); }
    // Sets the menu's check marks from the boxes.
    void UpdateChecks();

private:
    // The icon, made now, tells the controller of its activations and shows
    // the controller's menu.
    void Wire(QSystemTrayIcon& icon);
    // Whether the icon sits in an XEmbed tray (no StatusNotifierItem host).
    static bool EmbeddedIcon();

    QWidget& window_;
    QMenu menu_;
    QTimer retry_;
    QtTrayIconHost host_;
    modTray tray_{host_};
    QtTrayWindow trayWindow_{window_, host_};
    QtTrayTimer timer_{retry_};
    TrayController controller_;
};

} // namespace zelvaro
