// Whether this program's login session is the active one at its seat, as
// logind tells it: another user switched to leaves it inactive, and the
// mice and the pointer device are theirs then.
#pragma once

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

} // namespace zelvaro
