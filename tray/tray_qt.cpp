#include "tray/tray_qt.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace zelvaro {

TrayQt::TrayQt(QWidget& window, const QIcon& icon, std::function<void()> quit)
    : window_(window), icon_(icon), quit_(std::move(quit)) {
    icon_.setToolTip(window_.windowTitle());
    QAction* restore = menu_.addAction("Restore");
    QFont bold = restore->font();
    bold.setBold(true);
    restore->setFont(bold);
    menu_.setDefaultAction(restore);
    QObject::connect(restore, &QAction::triggered, &menu_, [this] { Restore(); });
    QAction* quitItem = menu_.addAction("Quit");
    QObject::connect(quitItem, &QAction::triggered, &menu_, [this] {
        if (quit_) quit_();
    });
    icon_.setContextMenu(&menu_);
    QObject::connect(&icon_, &QSystemTrayIcon::activated, &icon_,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // StatusNotifierItem hosts send an activation, XEmbed
                         // trays a double click; a single click on an XEmbed
                         // icon keeps the window in the tray, as on Windows.
                         if (reason == QSystemTrayIcon::DoubleClick ||
                             (reason == QSystemTrayIcon::Trigger && !EmbeddedIcon()))
                             Restore();
                     });
}

bool TrayQt::EmbeddedIcon() {
    // Qt docks an XEmbed icon as a widget of its own; a StatusNotifierItem has none.
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* w) { return w->inherits("QSystemTrayIconSys"); });
}

void TrayQt::Minimised() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    icon_.show();
    // Hidden once the window manager has finished minimising it.
    QTimer::singleShot(0, &window_, [this] {
        if (icon_.isVisible()) window_.hide();
    });
}

void TrayQt::Restore() {
    icon_.hide();
    window_.showNormal();
    window_.raise();
    window_.activateWindow();
}

} // namespace zelvaro
