// The socket between copies of the program: what one copy writes reaches
// the other line by line, the socket file is the user's alone and goes with
// the server, and a refused or missing peer is said, not taken as sent.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "app/local_socket_qt.h"
#include "linux/qt_app.h"

namespace zelvaro {
namespace {

// Runs the event loop until done() holds; false if it never does.
bool Until(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(5000);
    // Without WaitForMoreEvents, processEvents returns once nothing is pending, so this loop
    // polls; the 20 ms bounds one pass so that the deadline is looked at again.
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met in the last pass counts even if the deadline ran out
    // during it.
    return done();
}

struct Received {
    std::vector<std::string> lines;
    // Counts readyRead signals, not lines: a piece without a newline raises it and adds nothing to
    // lines.
    int reads = 0;
    bool disconnected = false;
};

// Takes every connection the server accepts and keeps the lines read.
void Collect(LocalServer& server, Received& got) {
    QObject::connect(&server, &LocalServer::newConnection, &server, [&server, &got] {
        // Several connections may be waiting at one signal, so they are taken until the server
        // returns null.
        while (LocalSocket* client = server.nextPendingConnection()) {
            QObject::connect(client, &LocalSocket::readyRead, client, [client, &got] {
                ++got.reads;
                // An unfinished line stays in the socket: "pre" waits here until "ss-f10\n"
                // completes it. With 70 letters and a newline, the first pass takes 64 bytes and
                // the second the other 6 with the newline.
                while (client->canReadLine())
                    got.lines.push_back(client->readLine(64).toStdString());
            });
            QObject::connect(client, &LocalSocket::disconnected, client, [client, &got] {
                got.disconnected = true;
                // The socket is still emitting this signal, so it must not be deleted before
                // control is back in the event loop.
                client->deleteLater();
            });
        }
    });
}

class LocalSocketTest : public ::testing::Test, test::WithQtApp {
protected:
    // gtest builds a new fixture for each test, so no test finds another's socket file; the folder
    // also outlives the servers local to a test body.
    QTemporaryDir folder;
    QString Path() const { return folder.path() + "/zelvaro.socket"; }
};

struct Sent {
    const char* name;
    std::vector<std::string> writes;
    std::vector<std::string> lines;
};

TEST_F(LocalSocketTest, WritesArriveAsTheirLinesWhateverTheirPieces) {
    const Sent cases[] = {
        {"one line", {"show\n"}, {"show\n"}},
        {"two lines in one write", {"show\npress-f10\n"}, {"show\n", "press-f10\n"}},
        {"a line in two writes", {"pre", "ss-f10\n"}, {"press-f10\n"}},
        {"a line cut at 64 bytes",
         {std::string(70, 'x') + "\n"},
         {std::string(64, 'x'), "xxxxxx\n"}},
    };
    for (const Sent& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each pass: the last case's server has to be gone before this one can listen
        // on the same path.
        LocalServer server;
        server.setSocketOptions(LocalServer::UserAccessOption);
        ASSERT_TRUE(server.listen(Path())) << server.errorString().toStdString();
        Received got;
        Collect(server, got);
        LocalSocket client;
        client.connectToServer(Path());
        ASSERT_TRUE(client.waitForConnected(1000));
        for (const std::string& piece : c.writes) {
            ASSERT_EQ(client.write(QByteArray::fromStdString(piece)),
                      static_cast<qint64>(piece.size()));
            ASSERT_TRUE(client.waitForBytesWritten(1000));
            // Each piece reaches the server before the next is sent.
            const int before = got.reads;
            // Without this wait both writes could arrive as one, and the split line would go
            // untested.
            ASSERT_TRUE(Until([&] { return got.reads > before; }));
        }
        client.disconnectFromServer();
        ASSERT_TRUE(Until([&] { return got.disconnected; }));
        EXPECT_EQ(got.lines, c.lines);
    }
}

TEST_F(LocalSocketTest, TheSocketFileIsTheUsersAloneAndGoesWithTheServer) {
    {
        LocalServer server;
        server.setSocketOptions(LocalServer::UserAccessOption);
        ASSERT_TRUE(server.listen(Path()));
        struct stat info {};
        ASSERT_EQ(stat(Path().toLocal8Bit().constData(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        // The mask drops the file type bits; 0600 is reading and writing for the owner, nothing
        // for group or others.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_EQ(info.st_uid, geteuid());
    }
    // The server went out of scope with the block above, and its file must have gone with it.
    EXPECT_NE(access(Path().toLocal8Bit().constData(), F_OK), 0);
    // A file a crashed copy left is taken away before listening.
    LocalServer first;
    ASSERT_TRUE(first.listen(Path()));
    LocalServer second;
    // The first server is still alive, so its file plays the leftover one: listening fails while
    // the path exists and works once removeServer has unlinked it.
    EXPECT_FALSE(second.listen(Path()));
    EXPECT_TRUE(LocalServer::removeServer(Path()));
    EXPECT_TRUE(second.listen(Path()));
}

TEST_F(LocalSocketTest, AnAbstractNameLeavesNoFileAndIsReached) {
    // Abstract names lie outside the temporary folder, so the process id keeps test runs at the
    // same time apart.
    const QString name = QStringLiteral("zelvaro-test-%1").arg(getpid());
    LocalServer server;
    server.setSocketOptions(LocalServer::AbstractNamespaceOption);
    ASSERT_TRUE(server.listen(name));
    EXPECT_NE(access(name.toLocal8Bit().constData(), F_OK), 0);
    Received got;
    Collect(server, got);
    LocalSocket client;
    client.setSocketOptions(LocalSocket::AbstractNamespaceOption);
    client.connectToServer(name);
    ASSERT_EQ(client.state(), LocalSocket::ConnectedState);
    client.write("show\n");
    ASSERT_TRUE(client.waitForBytesWritten(1000));
    client.disconnectFromServer();
    ASSERT_TRUE(Until([&] { return got.disconnected; }));
    EXPECT_EQ(got.lines, std::vector<std::string>{"show\n"});
    // The same name as a path is another address.
    LocalSocket byPath;
    // Without the abstract option the name is a relative file path, where nothing listens.
    byPath.connectToServer(name);
    EXPECT_EQ(byPath.state(), LocalSocket::UnconnectedState);
}

TEST_F(LocalSocketTest, NoPeerOrNoRoomForTheNameIsSaidNotSent) {
    LocalSocket client;
    client.connectToServer(Path());
    EXPECT_FALSE(client.waitForConnected(100));
    EXPECT_EQ(client.write("show\n"), -1);
    EXPECT_FALSE(client.waitForBytesWritten(100));

    // A Unix socket address on Linux holds 108 bytes of path, and the 120 letters alone exceed
    // that.
    const QString longPath = folder.path() + "/" + QString(120, 'a');
    LocalServer server;
    EXPECT_FALSE(server.listen(longPath));
    EXPECT_FALSE(server.errorString().isEmpty());
    EXPECT_FALSE(server.isListening());
    client.connectToServer(longPath);
    EXPECT_EQ(client.state(), LocalSocket::UnconnectedState);
}

} // namespace
} // namespace zelvaro
