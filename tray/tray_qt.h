// The notification-area icon on Linux through QSystemTrayIcon (a
// StatusNotifierItem where a host is registered, XEmbed otherwise): a
// minimised window goes to the tray, an activation or a double click brings
// it back, and the icon's menu offers Restore (the default) and Quit.
#pragma once

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include <functional>

class QWidget;

namespace zelvaro {

class TrayQt {
public:
    // quit runs when the menu's Quit is chosen (the quit question, as a close).
    TrayQt(QWidget& window, const QIcon& icon, std::function<void()> quit);
    TrayQt(const TrayQt&) = delete;
    TrayQt& operator=(const TrayQt&) = delete;

    // The window was minimised: it goes to the tray when a tray host is
    // there, and stays on the taskbar when none is.
    void Minimised();
    // Shows the window again, in front, and takes the icon away.
    void Restore();
    bool InTray() const { return icon_.isVisible(); }

private:
    // Whether the icon sits in an XEmbed tray (no StatusNotifierItem host).
    static bool EmbeddedIcon();

    QWidget& window_;
    QSystemTrayIcon icon_;
    QMenu menu_;
    std::function<void()> quit_;
};

} // namespace zelvaro
