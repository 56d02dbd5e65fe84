#include "app/main_window_platform_qt.h"

#include <QDesktopServices>
#include <QLocale>
#include <QMessageBox>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

namespace zelvaro {

namespace {

constexpr int kSocketWaitMs = 2000;

} // namespace

MainWindowPlatformQt::MainWindowPlatformQt(std::string folder, ProgramInfo info)
    : folder_(std::move(folder)), info_(std::move(info)) {}

MainWindowPlatformQt::~MainWindowPlatformQt() {
    server_.reset();
    if (lock_ >= 0) close(lock_);
}

bool MainWindowPlatformQt::AnotherInstanceRunning() {
    const std::string lockPath = folder_ + "/zelvaro.lock";
    const QString socketPath = QString::fromStdString(folder_ + "/zelvaro.socket");
    lock_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A folder where no lock can be made lets the program run, as a system
    // without a mutex does on Windows.
    if (lock_ < 0) return false;
    if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        close(lock_);
        lock_ = -1;
        static_cast<void>(SendRequest(folder_, kShowRequest));
        return true;
    }
    // The lock is ours, so a socket left there is a crashed copy's.
    LocalServer::removeServer(socketPath);
    server_ = std::make_unique<LocalServer>();
    server_->setSocketOptions(LocalServer::UserAccessOption);
    if (server_->listen(socketPath)) {
        QObject::connect(server_.get(), &LocalServer::newConnection, server_.get(), [this] {
            while (LocalSocket* client = server_->nextPendingConnection()) {
                QObject::connect(client, &LocalSocket::readyRead, client, [this, client] {
                    // One request a line; anything else is ignored.
                    while (client->canReadLine()) {
                        const QByteArray line = client->readLine(64);
                        if (line == kShowRequest && showRequested) showRequested();
                        if (line == kPressF10Request && pressF10Requested) pressF10Requested();
                    }
                    // A line too long for any request is dropped.
                    if (client->bytesAvailable() > 64) static_cast<void>(client->readAll());
                });
                QObject::connect(client, &LocalSocket::disconnected, client, &QObject::deleteLater);
            }
        });
    }
    return false;
}

bool MainWindowPlatformQt::SendRequest(const std::string& folder, const char* request) {
    LocalSocket socket;
    socket.connectToServer(QString::fromStdString(folder + "/zelvaro.socket"));
    if (!socket.waitForConnected(kSocketWaitMs)) return false;
    socket.write(request);
    const bool sent = socket.waitForBytesWritten(kSocketWaitMs);
    socket.disconnectFromServer();
    return sent;
}

MessageAnswer MainWindowPlatformQt::ShowMessage(const std::string& text, MessageStyle,
                                                const std::string& title) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No, owner_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void MainWindowPlatformQt::OpenWebPage(const std::string& address) {
    static_cast<void>(QDesktopServices::openUrl(QUrl(QString::fromStdString(address))));
}

NumberFormat MainWindowPlatformQt::LocaleNumberFormat() {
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
