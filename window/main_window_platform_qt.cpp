#include "window/main_window_platform_qt.h"

#include <QDesktopServices>
#include <QLocale>
#include <QMessageBox>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

namespace zelvaro {

namespace {

constexpr int kSocketWaitMs = 2000;
// A copy that has just taken the lock listens a moment later: a second start
// that found the lock held tries this many times, a tenth of a second apart.
constexpr int kConnectTriesWhileLocked = 20;

struct SocketAddress {
    QString name;
    bool abstract = false;
};

// Where the copy whose lock is in `folder` listens: the socket file beside
// the lock when its path fits an address, else a name in Linux's abstract
// namespace made of the user's id and the lock file's identity, which only
// the copies sharing that lock compute. Nothing without a lock file.
std::optional<SocketAddress> AddressOf(const std::string& folder) {
    const std::string path = folder + "/zelvaro.socket";
    // Qt takes a path one byte shorter than the address could hold.
    if (path.size() + 2 <= sizeof(sockaddr_un{}.sun_path))
        return SocketAddress{QString::fromStdString(path), false};
    struct stat lock {};
    if (stat((folder + "/zelvaro.lock").c_str(), &lock) != 0) return std::nullopt;
    char name[80];
    std::snprintf(name, sizeof name, "zelvaro-%u-%llx-%llx", static_cast<unsigned>(geteuid()),
                  static_cast<unsigned long long>(lock.st_dev),
                  static_cast<unsigned long long>(lock.st_ino));
    return SocketAddress{QString::fromLatin1(name), true};
}

// Whether the other end of a connected local socket runs as this user:
// anyone may connect to an abstract name, or listen on one first.
bool PeerIsThisUser(qintptr socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(static_cast<int>(socket), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == geteuid();
}

} // namespace

QtWindowPlatform::QtWindowPlatform(std::string folder, ProgramInfo info)
    : folder_(std::move(folder)), info_(std::move(info)) {}

QtWindowPlatform::~QtWindowPlatform() {
    server_.reset();
    if (lock_ >= 0) close(lock_);
}

bool QtWindowPlatform::AnotherInstanceRunning() {
    // Without a private folder (said at start) the program runs on its own.
    if (folder_.empty()) return false;
    const std::string lockPath = folder_ + "/zelvaro.lock";
    // Close-on-exec, so that a program started from here (the web page's
    // browser) does not hold the lock after this copy ends.
    lock_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    struct stat info {};
    if (lock_ >= 0 && (fstat(lock_, &info) != 0 || info.st_uid != geteuid())) {
        close(lock_);
        lock_ = -1;
        errno = EPERM;
    }
    if (lock_ < 0) {
        std::fprintf(stderr,
                     "zelvaro: %s cannot be held (%s): another copy may run beside this one\n",
                     lockPath.c_str(), std::strerror(errno));
        return false;
    }
    if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        close(lock_);
        lock_ = -1;
        shown_ = SendRequest(folder_, handOver_, kConnectTriesWhileLocked);
        if (!shown_)
            std::fputs("zelvaro: another copy runs but did not answer: it could not be shown\n",
                       stderr);
        return true;
    }
    const std::optional<SocketAddress> address = AddressOf(folder_);
    if (!address) return false;
    server_ = std::make_unique<LocalServer>();
    if (address->abstract) {
        server_->setSocketOptions(LocalServer::AbstractNamespaceOption);
    } else {
        // The lock is ours, so a socket left there is a crashed copy's.
        LocalServer::removeServer(address->name);
        server_->setSocketOptions(LocalServer::UserAccessOption);
    }
    if (!server_->listen(address->name)) {
        std::fprintf(stderr,
                     "zelvaro: no socket at %s (%s): a second start cannot show this copy\n",
                     address->name.toLocal8Bit().constData(),
                     server_->errorString().toLocal8Bit().constData());
        return false;
    }
    QObject::connect(server_.get(), &LocalServer::newConnection, server_.get(), [this] {
        while (LocalSocket* client = server_->nextPendingConnection()) {
            QObject::connect(client, &LocalSocket::disconnected, client, &QObject::deleteLater);
            if (!PeerIsThisUser(client->socketDescriptor())) {
                client->abort();
                client->deleteLater();
                continue;
            }
            QObject::connect(client, &LocalSocket::readyRead, client, [this, client] {
                // One request a line; anything else is ignored.
                while (client->canReadLine()) {
                    const QByteArray line = client->readLine(64);
                    const std::optional<CommandLine> request =
                        ReadRequestText(std::string_view(line.constData(), line.size()));
                    if (!request) continue;
                    if (request->action == CommandLine::Action::Show) {
                        if (showRequested) showRequested();
                    } else if (requested) {
                        requested(*request);
                    }
                }
                // A line too long for any request is dropped.
                if (client->bytesAvailable() > 64) static_cast<void>(client->readAll());
            });
        }
    });
    return false;
}

bool QtWindowPlatform::SendRequest(const std::string& folder, const std::string& request,
                                   int tries) {
    if (folder.empty()) return false;
    LocalSocket socket;
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::optional<SocketAddress> address = AddressOf(folder);
        if (!address) continue;
        socket.setSocketOptions(address->abstract ? LocalSocket::AbstractNamespaceOption
                                                  : LocalSocket::NoOptions);
        socket.connectToServer(address->name);
        if (socket.waitForConnected(kSocketWaitMs)) break;
        socket.abort();
    }
    if (socket.state() != LocalSocket::ConnectedState || !PeerIsThisUser(socket.socketDescriptor()))
        return false;
    socket.write(QByteArray(request.data(), static_cast<qsizetype>(request.size())));
    const bool sent = socket.waitForBytesWritten(kSocketWaitMs);
    socket.disconnectFromServer();
    return sent;
}

MessageAnswer QtWindowPlatform::ShowMessage(const std::string& text, MessageStyle,
                                            const std::string& title) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No, owner_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void QtWindowPlatform::OpenWebPage(const std::string& address) {
    static_cast<void>(QDesktopServices::openUrl(QUrl(QString::fromStdString(address))));
}

NumberFormat QtWindowPlatform::LocaleNumberFormat() {
    const QLocale locale;
    NumberFormat format;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    format.decimal = decimal.size() == 1 && decimal[0].unicode() < 0x80
                         ? static_cast<char>(decimal[0].unicode())
                         : '.';
    if (group.size() == 1 && group[0].unicode() < 0x80) {
        format.thousands = static_cast<char>(group[0].unicode());
    } else {
        // A no-break space (or any other wide one) groups with plain spaces.
        format.thousands = '\0';
        format.spaceGroups = !group.isEmpty() && group[0].isSpace();
    }
    return format;
}

} // namespace zelvaro
