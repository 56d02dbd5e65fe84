// The auto-click key through the desktop's GlobalShortcuts portal, where it offers one: a
// session with one shortcut, bound while the program wants the key and
// closed when it does not, so the key goes back to whatever else uses it.
// The portal's Activated and Deactivated signals are the key's press and
// release.
#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <string>

namespace zelvaro {

class GlobalShortcut : public QObject {
    Q_OBJECT
public:
    // Asks the session bus whether the portal has the interface; nothing is
    // bound yet.
    GlobalShortcut();
    ~GlobalShortcut() override;
    GlobalShortcut(const GlobalShortcut&) = delete;
    GlobalShortcut& operator=(const GlobalShortcut&) = delete;

    // The desktop offers the interface, and no request of it has failed.
    bool Available() const { return available_; }
    // Bound while wanted: a session is made and the shortcut bound; no
    // longer wanted, the session is closed (a request under way is closed
    // once it answers).
    void SetWanted(bool wanted);
    // The key the desktop is offered for the shortcut, in the portal's
    // names ("F10", "CTRL+ALT+k"); it counts from the next binding, which
    // comes when the auto-click box is next selected.
    void SetPreferredTrigger(const std::string& trigger) {
        trigger_ = QString::fromStdString(trigger);
    }
    // The shortcut is bound and its presses arrive.
    bool Bound() const { return bound_; }

    std::function<void()> pressed;
    std::function<void()> released;
    // The key is dead: a request was refused or the portal went away (the
    // key has to come another way), or the desktop closed the session (the
    // next SetWanted(true) binds it anew).
    std::function<void()> failed;

    static constexpr const char* kShortcutId = "auto-click";

public slots:
    void SessionCreated(uint response, const QVariantMap& results);
    void ShortcutsBound(uint response, const QVariantMap& results);
    // Activated and Deactivated: session, shortcut id, timestamp, options.
    void Activated(const QDBusMessage& signal);
    void Deactivated(const QDBusMessage& signal);
    void SessionClosed(const QVariantMap& details);

private:
    enum class Step { Idle, Creating, Binding, Bound };
    // The request's path the portal will use for this token, watched before
    // the call so its answer cannot come first.
    QString Expect(const QString& token, const char* slot);
    void Forget(const QString& requestPath, const char* slot);
    // Sends a request whose answer comes to the slot, following the request
    // object the portal names; a failed call gives the portal up.
    void Send(const QDBusMessage& call, const char* slot);
    bool Ours(const QDBusMessage& signal) const;
    void Create();
    void Bind();
    void Close();
    void Fail();

    bool available_ = false;
    bool wanted_ = false;
    bool bound_ = false;
    Step step_ = Step::Idle;
    QString session_;
    QString request_;
    QString trigger_ = "F10";
    unsigned serial_ = 0;
};

} // namespace zelvaro
