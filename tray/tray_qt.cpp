#include "tray/tray_qt.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace zelvaro {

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
        QObject::connect(action, &QAction::triggered, &menu, [chosen, choice] { chosen(choice); });
        if (!item.isDefault) continue;
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
        menu.setDefaultAction(action);
    }
}

bool QtTrayIconHost::Add(const TrayData& data) {
    if (!QSystemTrayIcon::isSystemTrayAvailable() || icon_.isVisible()) return false;
    icon_.setToolTip(QString::fromStdString(data.tip));
    icon_.show();
    return true;
}

bool QtTrayIconHost::Change(const TrayData& data) {
    if (!icon_.isVisible()) return false;
    icon_.setToolTip(QString::fromStdString(data.tip));
    return true;
}

bool QtTrayIconHost::Remove(const TrayData&) {
    if (!icon_.isVisible()) return false;
    icon_.hide();
    return true;
}

bool QtTrayWindow::IsMinimised() const {
    return window_.isMinimized();
}

void QtTrayWindow::Hide() {
    // Hidden once the window manager has finished minimising it, unless the
    // icon went away meanwhile.
    QTimer::singleShot(0, &window_, [this] {
        if (icon_.isVisible()) window_.hide();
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

TrayQt::TrayQt(QWidget& window, const QIcon& icon, SettingsStore& settings)
    : window_(window), icon_(icon),
      controller_(tray_, trayWindow_, settings,
                  TrayIdentity{0, 1, window.windowTitle().toStdString(), 0}, timer_, nullptr) {
    QObject::connect(&retry_, &QTimer::timeout, &retry_, [this] { controller_.RetryTick(); });
    FillTrayMenu(menu_, TrayController::MenuItems(),
                 [this](TrayMenuChoice choice) { controller_.MenuChosen(choice); });
    icon_.setContextMenu(&menu_);
    QObject::connect(&icon_, &QSystemTrayIcon::activated, &icon_,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (const auto activation = TrayActivationOf(reason, EmbeddedIcon()))
                             controller_.Activated(*activation);
                     });
}

TrayQt::~TrayQt() {
    controller_.WindowDestroyed();
}

bool TrayQt::EmbeddedIcon() {
    // Qt docks an XEmbed icon as a widget of its own; a StatusNotifierItem has none.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* w) { return w->inherits("QSystemTrayIconSys"); });
}

} // namespace zelvaro
