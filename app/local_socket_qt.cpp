/*
 * Local stream sockets on Linux, made directly from system calls and tied to Qt's event loop by
 * socket notifiers. A LocalServer accepts clients when its notifier fires, wraps each in a
 * LocalSocket and queues it for nextPendingConnection. An accepted socket fills its buffer as data
 * comes and signals it, and readLine and readAll take from that buffer. A socket opened with
 * connectToServer has no notifier and serves for sending: write only queues bytes, and
 * waitForBytesWritten or disconnectFromServer sends them. The descriptors are non-blocking, and -1
 * marks a closed one.
 */
#include "app/local_socket_qt.h"

#include <QSocketNotifier>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>

namespace zelvaro {

namespace {

// The address for a path or an abstract name; false when it does not fit.
bool Address(const QString& name, bool abstract, sockaddr_un& address, socklen_t& size) {
    const QByteArray bytes = name.toLocal8Bit();
    address = {};
    address.sun_family = AF_UNIX;
    // One byte of sun_path is kept back, for the NUL that ends a path or the one that starts an
    // abstract name.
    const std::size_t room = sizeof address.sun_path - 1;
    if (bytes.isEmpty() || static_cast<std::size_t>(bytes.size()) > room) return false;
    // An abstract name starts with a NUL and is exactly its bytes long.
    char* start = abstract ? address.sun_path + 1 : address.sun_path;
    std::memcpy(start, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // For the name "ab" both kinds count three bytes after the family field: the two letters and
    // one NUL, at the end for a path and at the start for an abstract name.
    size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) +
                                  static_cast<std::size_t>(bytes.size()) + (abstract ? 0 : 1));
    return true;
}

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

LocalSocket::LocalSocket(QObject* parent) : QObject(parent) {}

LocalSocket::~LocalSocket() {
    Close();
}

// Reports nothing itself: on any failure fd_ stays or becomes -1, which waitForConnected then
// tells. Bytes left over from an earlier connection are dropped first.
void LocalSocket::connectToServer(const QString& name) {
    Close();
    buffer_.clear();
    pending_.clear();
    sockaddr_un address{};
    socklen_t size = 0;
    if (!Address(name, (options_ & AbstractNamespaceOption) != 0, address, size)) return;
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) return;
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), size) != 0) Close();
}

// A local socket connects at once or is refused: there is nothing to wait for.
bool LocalSocket::waitForConnected(int) const {
    return fd_ >= 0;
}

qint64 LocalSocket::write(const char* data) {
    return write(QByteArray(data));
}

// Returns the full size although nothing is sent yet; the bytes wait in pending_.
qint64 LocalSocket::write(const QByteArray& data) {
    if (fd_ < 0) return -1;
    pending_ += data;
    return data.size();
}

// Sends until the queue is empty, the time is up or the connection fails. With 0 it still sends
// what the kernel takes at once, and gives up only when it would have to wait.
bool LocalSocket::waitForBytesWritten(int msecs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(msecs);
    while (fd_ >= 0 && !pending_.isEmpty()) {
        // MSG_NOSIGNAL turns a peer that has gone into an EPIPE error; otherwise SIGPIPE would by
        // default end the program.
        const ssize_t n = send(fd_, pending_.constData(), static_cast<std::size_t>(pending_.size()),
                               MSG_NOSIGNAL);
        if (n > 0) {
            pending_.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              end - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return false;
        pollfd ready{fd_, POLLOUT, 0};
        // The result is not needed: after a timeout or an interruption the loop tries to send
        // again and then checks the time left.
        static_cast<void>(poll(&ready, 1, static_cast<int>(left)));
    }
    return fd_ >= 0;
}

// Without a newline in the buffer it returns all there is, so a caller may get part of a line.
// From "show\nab" it takes "show\n" and leaves "ab"; a maxSize of 3 takes "sho". Zero or less
// means no limit.
QByteArray LocalSocket::readLine(qint64 maxSize) {
    const qsizetype newline = buffer_.indexOf('\n');
    qsizetype n = newline < 0 ? buffer_.size() : newline + 1;
    if (maxSize > 0 && n > maxSize) n = static_cast<qsizetype>(maxSize);
    const QByteArray line = buffer_.left(n);
    buffer_.remove(0, n);
    return line;
}

QByteArray LocalSocket::readAll() {
    QByteArray all;
    all.swap(buffer_);
    return all;
}

// One attempt without waiting: bytes the kernel does not take at once are not sent. Unlike abort,
// this emits disconnected.
void LocalSocket::disconnectFromServer() {
    if (fd_ < 0) return;
    static_cast<void>(waitForBytesWritten(0));
    Close();
    emit disconnected();
}

void LocalSocket::abort() {
    Close();
}

// Takes over the descriptor, which Close later closes. It has to be non-blocking already, since
// Readable reads until there is nothing left and would otherwise hang the event loop.
void LocalSocket::Adopt(int fd) {
    Close();
    fd_ = fd;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Readable(); });
}

void LocalSocket::Readable() {
    bool ended = false;
    const qsizetype before = buffer_.size();
    for (;;) {
        char chunk[512];
        const ssize_t n = read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            buffer_.append(chunk, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // An end of stream or a real error ends the connection; EAGAIN only means that everything
        // so far has been read.
        ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    // Comes before disconnected, so that a last line sent just before the peer closed can still be
    // read.
    if (buffer_.size() > before) emit readyRead();
    // A slot may have closed the socket already.
    if (ended && fd_ >= 0) {
        Close();
        emit disconnected();
    }
}

void LocalSocket::Close() {
    // The notifier goes before the descriptor, so that the event loop does not watch a number that
    // is closed or already in use for something else. The received bytes stay in buffer_.
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

LocalServer::LocalServer(QObject* parent) : QObject(parent) {}

LocalServer::~LocalServer() {
    close();
}

// A file that is not there counts as removed.
bool LocalServer::removeServer(const QString& path) {
    const QByteArray bytes = path.toLocal8Bit();
    return unlink(bytes.constData()) == 0 || errno == ENOENT;
}

bool LocalServer::listen(const QString& name) {
    close();
    const bool abstract = (options_ & AbstractNamespaceOption) != 0;
    sockaddr_un address{};
    socklen_t size = 0;
    if (!Address(name, abstract, address, size)) {
        error_ = QStringLiteral("the socket's name is empty or too long");
        return false;
    }
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) {
        error_ = ErrorText(errno);
        return false;
    }
    // Linux gives the socket file the socket's own mode, so no other user
    // can ever connect to a file made this way.
    if (!abstract && (options_ & UserAccessOption) != 0 && fchmod(fd_, S_IRUSR | S_IWUSR) != 0) {
        // Read before close(), whose own system calls may change errno.
        error_ = ErrorText(errno);
        close();
        return false;
    }
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        ::listen(fd_, 16) != 0) {
        error_ = ErrorText(errno);
        close();
        return false;
    }
    // Kept only once the server listens: when bind fails because the path is taken, close() must
    // not remove a file that belongs to another server.
    if (!abstract) path_ = name;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Accept(); });
    return true;
}

void LocalServer::close() {
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // The file goes with the server, so that no later start finds a socket
    // nobody listens on.
    if (!path_.isEmpty()) static_cast<void>(removeServer(path_));
    path_.clear();
}

LocalSocket* LocalServer::nextPendingConnection() {
    if (pending_.empty()) return nullptr;
    LocalSocket* next = pending_.front();
    pending_.erase(pending_.begin());
    return next;
}

// Takes all waiting clients in one go and emits newConnection once for them, so a slot has to call
// nextPendingConnection until it returns null.
void LocalServer::Accept() {
    bool any = false;
    for (;;) {
        const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // A child of the server, so it is deleted with the server at the latest, unless it is
        // given another parent.
        auto* socket = new LocalSocket(this);
        socket->Adopt(client);
        pending_.push_back(socket);
        any = true;
    }
    if (any) emit newConnection();
}

} // namespace zelvaro
