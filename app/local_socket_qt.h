// A Unix stream socket between copies of the program, read through Qt's
// event loop. It offers the part of QLocalServer and QLocalSocket that the
// running-copy test uses, under the same names, so that the program need not
// load Qt's network library (and the Kerberos and proxy libraries behind it)
// for one socket: that library alone costs more memory than the window.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QSocketNotifier;

namespace zelvaro {

class LocalSocket : public QObject {
    Q_OBJECT

public:
    enum SocketOption { NoOptions = 0, AbstractNamespaceOption = 1 };
    enum LocalSocketState { UnconnectedState, ConnectedState };

    explicit LocalSocket(QObject* parent = nullptr);
    ~LocalSocket() override;

    // With AbstractNamespaceOption the name is one in Linux's abstract
    // namespace; otherwise it is a socket file's path.
    void setSocketOptions(int options) { options_ = options; }
    // Connects at once: a local socket answers or refuses without waiting.
    void connectToServer(const QString& name);
    bool waitForConnected(int msecs) const;
    LocalSocketState state() const { return fd_ >= 0 ? ConnectedState : UnconnectedState; }
    qintptr socketDescriptor() const { return fd_; }

    // Sends the bytes whole (waiting up to the given time in
    // waitForBytesWritten); -1 when the connection is gone.
    qint64 write(const char* data);
    qint64 write(const QByteArray& data);
    bool waitForBytesWritten(int msecs);

    bool canReadLine() const { return buffer_.contains('\n'); }
    // The next line with its newline, or as much of it as fits maxSize.
    QByteArray readLine(qint64 maxSize);
    qint64 bytesAvailable() const { return buffer_.size(); }
    QByteArray readAll();

    void disconnectFromServer();
    // Closes without waiting; no disconnected signal.
    void abort();

    // The server side: takes an accepted connection.
    void Adopt(int fd);

signals:
    void readyRead();
    void disconnected();

private:
    void Readable();
    void Close();

    int options_ = NoOptions;
    int fd_ = -1;
    QByteArray buffer_;
    QByteArray pending_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

class LocalServer : public QObject {
    Q_OBJECT

public:
    enum SocketOption { NoOptions = 0, UserAccessOption = 1, AbstractNamespaceOption = 2 };

    explicit LocalServer(QObject* parent = nullptr);
    ~LocalServer() override;

    // Removes a socket file left at path; true when none is left there.
    static bool removeServer(const QString& path);
    // UserAccessOption makes the socket file the user's alone (0600).
    void setSocketOptions(int options) { options_ = options; }
    bool listen(const QString& name);
    QString errorString() const { return error_; }
    bool isListening() const { return fd_ >= 0; }
    void close();

    // The next accepted connection, owned by the server until deleted.
    LocalSocket* nextPendingConnection();

signals:
    void newConnection();

private:
    void Accept();

    int options_ = NoOptions;
    int fd_ = -1;
    QString error_;
    QString path_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<LocalSocket*> pending_;
};

} // namespace zelvaro
