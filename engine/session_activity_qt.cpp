#include "engine/session_activity_qt.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <unistd.h>

namespace zelvaro {

namespace {

constexpr const char* kLogind = "org.freedesktop.login1";
constexpr const char* kSessionInterface = "org.freedesktop.login1.Session";
constexpr const char* kManagerPath = "/org/freedesktop/login1";
constexpr const char* kManagerInterface = "org.freedesktop.login1.Manager";

} // namespace

SessionActivity::SessionActivity() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return;
    QDBusMessage ask =
        QDBusMessage::createMethodCall(kLogind, kManagerPath, kManagerInterface, "GetSessionByPID");
    ask << static_cast<uint>(getpid());
    const QDBusReply<QDBusObjectPath> session = bus.call(ask, QDBus::Block, 2000);
    if (!session.isValid()) return;
    const QString path = session.value().path();
    static_cast<void>(bus.connect(kLogind, path, "org.freedesktop.DBus.Properties",
                                  "PropertiesChanged", this,
                                  SLOT(PropertiesChanged(QString, QVariantMap, QStringList))));
    QDBusMessage get =
        QDBusMessage::createMethodCall(kLogind, path, "org.freedesktop.DBus.Properties", "Get");
    get << QString(kSessionInterface) << QString("Active");
    const QDBusReply<QVariant> active = bus.call(get, QDBus::Block, 2000);
    if (active.isValid()) active_ = active.value().toBool();
}

void SessionActivity::PropertiesChanged(const QString& interface,
                                        const QVariantMap& changedProperties, const QStringList&) {
    if (interface != kSessionInterface) return;
    const auto found = changedProperties.find("Active");
    if (found == changedProperties.end()) return;
    const bool active = found.value().toBool();
    if (active == active_) return;
    active_ = active;
    if (changed) changed(active);
}

SleepWatch::SleepWatch(QDBusConnection bus) {
    if (!bus.isConnected()) return;
    static_cast<void>(bus.connect(kLogind, kManagerPath, kManagerInterface, "PrepareForSleep", this,
                                  SLOT(PrepareForSleep(bool))));
}

void SleepWatch::PrepareForSleep(bool sleeping) {
    if (!sleeping && resumed) resumed();
}

} // namespace zelvaro
