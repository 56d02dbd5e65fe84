// Whether this program's login session is the active one at its seat, as
// logind tells it: another user switched to leaves it inactive, and the
// mice and the pointer device are theirs then.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace zelvaro {

class SessionActivity : public QObject {
    Q_OBJECT
public:
    // Listens on the system bus for the session's Active property; where
    // there is no logind the session counts as active for good.
    SessionActivity();
    // Raised with the new state whenever it changes.
    std::function<void(bool active)> changed;
    bool Active() const { return active_; }

public slots:
    // A PropertiesChanged signal of the session object.
    void PropertiesChanged(const QString& interface, const QVariantMap& changedProperties,
                           const QStringList& invalidated);

private:
    bool active_ = true;
};

// When the computer wakes from sleep, as logind announces it on the bus
// (the system bus unless told another): its PrepareForSleep signal with
// false. Where there is no such bus nothing is ever announced.
class SleepWatch : public QObject {
    Q_OBJECT
public:
    explicit SleepWatch(QDBusConnection bus = QDBusConnection::systemBus());
    // Raised once after each sleep.
    std::function<void()> resumed;

public slots:
    // logind's signal: true before the computer sleeps, false once it woke.
    void PrepareForSleep(bool sleeping);
};

} // namespace zelvaro
