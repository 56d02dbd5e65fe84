/*
 * Talks to the portal over the session bus as a small state machine: SetWanted starts Create, its
 * answer in SessionCreated leads to Bind, and the answer to that in ShortcutsBound leaves the
 * shortcut bound. A method call returns only the path of a request object; the real answer comes
 * later as that object's Response signal, so Expect watches the path before Send makes the call.
 * step_ says which answer is awaited, while session_ and request_ hold the paths that later calls
 * and disconnects need. Close goes back to Idle from whichever step it finds, and Fail also gives
 * the portal up for the life of the object.
 */
#include "engine/global_shortcut_qt.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QList>
#include <QMetaType>

namespace {

// One shortcut as BindShortcuts takes it: its id and its properties.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

} // namespace

// The macro specialises a Qt template, so it has to stand outside every namespace.
Q_DECLARE_METATYPE(PortalShortcut)

namespace {

// The order of the fields makes the D-Bus type (sa{sv}), and a list of them a(sa{sv}), which is
// what BindShortcuts takes.
QDBusArgument& operator<<(QDBusArgument& out, const PortalShortcut& shortcut) {
    out.beginStructure();
    out << shortcut.id << shortcut.properties;
    out.endStructure();
    return out;
}

// qDBusRegisterMetaType needs both directions, so this has to be here although the program only
// sends the type.
const QDBusArgument& operator>>(const QDBusArgument& in, PortalShortcut& shortcut) {
    in.beginStructure();
    in >> shortcut.id >> shortcut.properties;
    in.endStructure();
    return in;
}

constexpr const char* kDesktop = "org.freedesktop.portal.Desktop";
constexpr const char* kDesktopPath = "/org/freedesktop/portal/desktop";
constexpr const char* kInterface = "org.freedesktop.portal.GlobalShortcuts";
constexpr const char* kRequest = "org.freedesktop.portal.Request";
constexpr const char* kSession = "org.freedesktop.portal.Session";
// Each blocking call may hold its thread this long. It limits the wait for the request's handle
// only; the user may take any time over the answer, which comes as a signal.
constexpr int kTimeoutMs = 2000;

QString PathOf(const QVariant& value) {
    // The documentation types the handle as a string; portals send either.
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    // A missing value gives an empty string, which SessionCreated takes as no session.
    return value.toString();
}

} // namespace

namespace zelvaro {

GlobalShortcut::GlobalShortcut() {
    // Qt D-Bus can put the list into Bind's message only once both types are registered.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage get = QDBusMessage::createMethodCall(kDesktop, kDesktopPath,
                                                      "org.freedesktop.DBus.Properties", "Get");
    get << QString(kInterface) << QString("version");
    const QDBusReply<QVariant> version = bus.call(get, QDBus::Block, kTimeoutMs);
    // Any valid reply shows that the interface is there; the version number itself is not looked
    // at.
    available_ = version.isValid();
    if (!available_) return;
    // Both signals are watched from here on, not per session, so Ours has to sort out which ones
    // count.
    static_cast<void>(bus.connect(kDesktop, kDesktopPath, kInterface, "Activated", this,
                                  SLOT(Activated(QDBusMessage))));
    static_cast<void>(bus.connect(kDesktop, kDesktopPath, kInterface, "Deactivated", this,
                                  SLOT(Deactivated(QDBusMessage))));
}

GlobalShortcut::~GlobalShortcut() {
    Close();
}

void GlobalShortcut::SetWanted(bool wanted) {
    wanted_ = wanted;
    if (!available_) return;
    // A request under way goes on; its answer looks at what is wanted then.
    if (wanted && step_ == Step::Idle) Create();
    // While a request is under way neither line acts: false and then true before the answer leaves
    // that one request running, and its shortcut is bound as usual.
    if (!wanted && step_ == Step::Bound) Close();
}

QString GlobalShortcut::Expect(const QString& token, const char* slot) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The portal builds the path from the caller's unique name without the colon and with
    // underscores for dots: ":1.42" and "zelvaro1" give
    // "/org/freedesktop/portal/desktop/request/1_42/zelvaro1".
    QString sender = bus.baseService().mid(1);
    sender.replace('.', '_');
    const QString path = QString(kDesktopPath) + "/request/" + sender + "/" + token;
    static_cast<void>(bus.connect(kDesktop, path, kRequest, "Response", this, slot));
    return path;
}

void GlobalShortcut::Forget(const QString& requestPath, const char* slot) {
    static_cast<void>(QDBusConnection::sessionBus().disconnect(kDesktop, requestPath, kRequest,
                                                               "Response", this, slot));
}

// On failure this has already run Fail and reset step_, so Create and Bind call it last and touch
// nothing afterwards.
void GlobalShortcut::Send(const QDBusMessage& call, const char* slot) {
    const QDBusReply<QDBusObjectPath> handle =
        QDBusConnection::sessionBus().call(call, QDBus::Block, kTimeoutMs);
    if (!handle.isValid()) {
        Forget(request_, slot);
        Fail();
        return;
    }
    // An older portal names the request its own way.
    if (handle.value().path() != request_) {
        // The watch moves to the real path, and request_ with it, so that the slot's own Forget
        // later removes the watch that is in place.
        Forget(request_, slot);
        request_ = handle.value().path();
        static_cast<void>(QDBusConnection::sessionBus().connect(kDesktop, request_, kRequest,
                                                                "Response", this, slot));
    }
}

void GlobalShortcut::Create() {
    const char* slot = SLOT(SessionCreated(uint, QVariantMap));
    // The serial goes up with each request, so no two share a path: the first session uses
    // zelvaro1 and its binding zelvaro2.
    const QString token = QString("zelvaro%1").arg(++serial_);
    // Set before Send, because a failed call puts the step back to Idle and a later assignment
    // would undo that.
    step_ = Step::Creating;
    request_ = Expect(token, slot);
    QDBusMessage create =
        QDBusMessage::createMethodCall(kDesktop, kDesktopPath, kInterface, "CreateSession");
    create << QVariantMap{{"handle_token", token},
                          {"session_handle_token", QString("zelvaro_session%1").arg(serial_)}};
    Send(create, slot);
}

void GlobalShortcut::SessionCreated(uint response, const QVariantMap& results) {
    Forget(request_, SLOT(SessionCreated(uint, QVariantMap)));
    if (step_ != Step::Creating) return;
    session_ = PathOf(results.value("session_handle"));
    if (response != 0 || session_.isEmpty()) {
        // Emptied first, so that the Close inside Fail sends nothing to a session that was not
        // granted.
        session_.clear();
        Fail();
        return;
    }
    // Watched before binding starts, so a session that ends while the user is still being asked is
    // noticed too.
    static_cast<void>(QDBusConnection::sessionBus().connect(
        kDesktop, session_, kSession, "Closed", this, SLOT(SessionClosed(QVariantMap))));
    if (wanted_)
        Bind();
    else
        Close();
}

void GlobalShortcut::Bind() {
    const char* slot = SLOT(ShortcutsBound(uint, QVariantMap));
    const QString token = QString("zelvaro%1").arg(++serial_);
    step_ = Step::Binding;
    request_ = Expect(token, slot);
    const QList<PortalShortcut> shortcuts{
        {kShortcutId,
         {{"description", QString("Turn auto-click on or off")}, {"preferred_trigger", trigger_}}}};
    QDBusMessage bind =
        QDBusMessage::createMethodCall(kDesktop, kDesktopPath, kInterface, "BindShortcuts");
    // The path and the list have no QVariant constructor of their own, hence fromValue.
    bind << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(shortcuts)
         << QString() << QVariantMap{{"handle_token", token}};
    Send(bind, slot);
}

void GlobalShortcut::ShortcutsBound(uint response, const QVariantMap&) {
    Forget(request_, SLOT(ShortcutsBound(uint, QVariantMap)));
    if (step_ != Step::Binding) return;
    // The user turned the binding down, or it failed: the key comes the
    // other way.
    if (response != 0) {
        // This also closes the session just made and clears available_, so a later SetWanted does
        // not ask the user again.
        Fail();
        return;
    }
    if (!wanted_) {
        Close();
        return;
    }
    step_ = Step::Bound;
    bound_ = true;
}

bool GlobalShortcut::Ours(const QDBusMessage& signal) const {
    const QList<QVariant> args = signal.arguments();
    // bound_ comes first because session_ is already set while the binding is under way, and a
    // press then must not count.
    return bound_ && args.size() >= 2 && PathOf(args[0]) == session_ &&
           args[1].toString() == kShortcutId;
}

void GlobalShortcut::Activated(const QDBusMessage& signal) {
    if (Ours(signal) && pressed) pressed();
}

void GlobalShortcut::Deactivated(const QDBusMessage& signal) {
    if (Ours(signal) && released) released();
}

void GlobalShortcut::SessionClosed(const QVariantMap&) {
    // The desktop ended the session (the user revoked the shortcut, or the
    // portal restarted): the key is dead and the user is told so. The portal
    // itself is still there, so the next time the key is wanted a new
    // session is asked for.
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The disconnect needs the old path, so it comes before session_ is emptied.
    static_cast<void>(bus.disconnect(kDesktop, session_, kSession, "Closed", this,
                                     SLOT(SessionClosed(QVariantMap))));
    if (step_ == Step::Binding) Forget(request_, SLOT(ShortcutsBound(uint, QVariantMap)));
    session_.clear();
    bound_ = false;
    step_ = Step::Idle;
    // Called last, with the state back at Idle, so the callback may itself call SetWanted(true)
    // and start a new session.
    if (failed) failed();
}

void GlobalShortcut::Close() {
    bound_ = false;
    step_ = Step::Idle;
    if (session_.isEmpty()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The watch goes before the call, so that a session closed from this side does not come back
    // through SessionClosed and report a failure. The call is sent without waiting for a reply.
    static_cast<void>(bus.disconnect(kDesktop, session_, kSession, "Closed", this,
                                     SLOT(SessionClosed(QVariantMap))));
    static_cast<void>(
        bus.send(QDBusMessage::createMethodCall(kDesktop, session_, kSession, "Close")));
    session_.clear();
}

void GlobalShortcut::Fail() {
    Close();
    // Cleared before the callback, which then already sees Available() as false.
    available_ = false;
    if (failed) failed();
}

} // namespace zelvaro
