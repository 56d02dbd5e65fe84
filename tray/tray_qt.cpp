#include "tray/tray_qt.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace zelvaro {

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
                  TrayIdentity{0, 1, window.windowTitle().toStdString(), 0}, timer_, noMenu_) {
    QObject::connect(&retry_, &QTimer::timeout, &retry_, [this] { controller_.RetryTick(); });
    QAction* restore = menu_.addAction("Restore");
    QFont bold = restore->font();
    bold.setBold(true);
    restore->setFont(bold);
    menu_.setDefaultAction(restore);
    QObject::connect(restore, &QAction::triggered, &menu_, [this] { controller_.ShowRequested(); });
    QAction* quitItem = menu_.addAction("Quit");
    // The question is asked over the window, as a close from the window.
    QObject::connect(quitItem, &QAction::triggered, &menu_, [this] {
        controller_.ShowRequested();
        trayWindow_.Close();
    });
    icon_.setContextMenu(&menu_);
    QObject::connect(&icon_, &QSystemTrayIcon::activated, &icon_,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // StatusNotifierItem hosts send an activation where
                         // XEmbed trays send a double click; a single click
                         // on an XEmbed icon keeps the window in the tray, as
                         // on Windows.
                         if (reason == QSystemTrayIcon::DoubleClick ||
                             (reason == QSystemTrayIcon::Trigger && !EmbeddedIcon()))
                             controller_.TrayzorMouseMove(TrayMouseMessage::LeftDoubleClick);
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
