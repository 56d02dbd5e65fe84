#include "tray/tray_qt.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <string>

#include <X11/Xlib.h>

namespace zelvaro {

namespace {

constexpr const char* kWatcherService = "org.kde.StatusNotifierWatcher";

// Whether a StatusNotifierItem host is there: a watcher on the session bus
// that says a host has registered with it, as Qt asks before it makes an
// icon of that kind.
bool ItemHostPresent() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusConnectionInterface* names = bus.interface();
    if (names == nullptr || !names->isServiceRegistered(kWatcherService).value()) return false;
    const QDBusInterface watcher(kWatcherService, "/StatusNotifierWatcher", kWatcherService, bus);
    return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

// Whether an XEmbed tray owns its selection on the display's default screen.
bool XEmbedTrayPresent() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) return false;
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display));
    const Atom atom = XInternAtom(display, selection.c_str(), False);
    return atom != 0 && XGetSelectionOwner(display, atom) != 0;
}

} // namespace

std::optional<TrayActivation> TrayActivationOf(QSystemTrayIcon::ActivationReason reason,
                                               bool embeddedIcon) {
    if (reason == QSystemTrayIcon::DoubleClick ||
        (reason == QSystemTrayIcon::Trigger && !embeddedIcon))
        return TrayActivation::Activate;
    return std::nullopt;
}

void FillTrayMenu(QMenu& menu, TrayMenuItems items,
                  const std::function<void(TrayMenuChoice)>& chosen) {
    for (const TrayMenuItem& item : items) {
        QAction* action = menu.addAction(QString::fromUtf8(item.text));
        const TrayMenuChoice choice = item.choice;
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
        QObject::connect(action, &QAction::triggered, &menu, [chosen, choice] { chosen(choice); });
        if (!item.isDefault) continue;
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
        menu.setDefaultAction(action);
    }
}

bool QtTrayIconHost::HostPresent() const {
    if (!icon_) return ItemHostPresent() || XEmbedTrayPresent();
    return itemIcon_ ? ItemHostPresent() : XEmbedTrayPresent();
}

void QtTrayIconHost::WatchHosts() {
    if (watcher_) return;
    watcher_ = std::make_unique<QDBusServiceWatcher>(kWatcherService, QDBusConnection::sessionBus(),
                                                     QDBusServiceWatcher::WatchForOwnerChange);
    QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceOwnerChanged, watcher_.get(),
                     [this] {
                         if (hostsChanged) hostsChanged();
                     });
}

bool QtTrayIconHost::Add(const TrayData& data) {
    WatchHosts();
    if (!HostPresent() || Shown()) return false;
    if (!icon_) {
        // Qt takes the kind of tray there is now, for good.
        itemIcon_ = ItemHostPresent();
        icon_ = std::make_unique<QSystemTrayIcon>(picture_);
        if (made_) made_(*icon_);
    }
    icon_->setToolTip(QString::fromStdString(data.tip));
    icon_->show();
    return true;
}

bool QtTrayIconHost::Change(const TrayData& data) {
    // An icon the host that showed it has left is no longer in a tray.
    if (!Shown() || !HostPresent()) return false;
    icon_->setToolTip(QString::fromStdString(data.tip));
    return true;
}

bool QtTrayIconHost::Remove(const TrayData&) {
    if (!Shown()) return false;
    icon_->hide();
    return true;
}

bool QtTrayWindow::IsMinimised() const {
    return window_.isMinimized();
}

void QtTrayWindow::Hide() {
    // Hidden once the window manager has finished minimising it, unless the
    // icon went away meanwhile.
    QTimer::singleShot(0, &window_, [this] {
        if (host_.Shown()) window_.hide();
    });
}

void QtTrayWindow::SetNormal() {
    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
}

void QtTrayWindow::Show() {
    window_.showNormal();
}

void QtTrayWindow::ShowMinimised() {
    window_.showMinimized();
}

void QtTrayWindow::Close() {
    window_.close();
}

void QtTrayWindow::BringToFront() {
    window_.raise();
    window_.activateWindow();
}

QtTray::QtTray(QWidget& window, const QIcon& icon, SettingsStore& settings)
    : window_(window), host_(icon, [this](QSystemTrayIcon& made) { Wire(made); }),
      controller_(tray_, trayWindow_, settings,
                  TrayIdentity{0, 1, window.windowTitle().toStdString(), 0}, timer_, nullptr) {
    QObject::connect(&retry_, &QTimer::timeout, &retry_, [this] { controller_.RetryTick(); });
    FillTrayMenu(menu_, controller_.MenuItems(),
                 [this](TrayMenuChoice choice) { controller_.MenuChosen(choice); });
    // The check marks show the boxes as they stand when the menu opens.
    QObject::connect(&menu_, &QMenu::aboutToShow, &menu_, [this] { UpdateChecks(); });
    // A host that comes, goes or is replaced is a rebuilt notification area.
    host_.hostsChanged = [this] { controller_.TaskbarCreated(); };
}

void QtTray::Wire(QSystemTrayIcon& icon) {
    icon.setContextMenu(&menu_);
    QObject::connect(&icon, &QSystemTrayIcon::activated, &icon,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (const auto activation = TrayActivationOf(reason, EmbeddedIcon()))
                             controller_.Activated(*activation);
                     });
}

void QtTray::UpdateChecks() {
    const std::vector<TrayMenuItem> items = controller_.MenuItems();
    const QList<QAction*> actions = menu_.actions();
    for (qsizetype i = 0; i < actions.size() && static_cast<std::size_t>(i) < items.size(); ++i)
        actions[i]->setChecked(items[static_cast<std::size_t>(i)].checked);
}

QtTray::~QtTray() {
    controller_.WindowDestroyed();
}

bool QtTray::EmbeddedIcon() {
    // Qt docks an XEmbed icon as a widget of its own; a StatusNotifierItem has none.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* w) { return w->inherits("QSystemTrayIconSys"); });
}

} // namespace zelvaro
