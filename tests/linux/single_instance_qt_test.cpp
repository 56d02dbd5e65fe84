// One running copy on Linux: the lock and the socket in the runtime folder,
// however long its path, a second start that shows the first or says it
// could not, and a child of the program that holds neither.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "linux/qt_app.h"
#include "window/main_window_platform_qt.h"

extern char** environ;

namespace zelvaro::test {
namespace {

namespace fs = std::filesystem;

struct FolderCase {
    const char* name;
    std::size_t length; // of the runtime folder's path, in bytes
};

// A runtime folder of the length asked for, private to the test.
class RunningCopyTest : public WithQtApp, public ::testing::TestWithParam<FolderCase> {
protected:
    RunningCopyTest() {
        std::string path =
            (fs::temp_directory_path() /
             ("zelvaro-instance-" + std::to_string(getpid()) + "-" + GetParam().name))
                .string();
        top = path;
        path += '/';
        path.resize(GetParam().length, 'x');
        folder = path;
        fs::remove_all(top);
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all);
    }
    ~RunningCopyTest() override { fs::remove_all(top); }

    // The real program started as a second copy would be, offscreen.
    QProcess& StartProgram(const QStringList& arguments = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(top + "/config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        program.start(ZELVARO_PROGRAM, arguments);
        return program;
    }
    // Serves the running copy's socket from this event loop until the
    // program ends; one that opened its window is ended after ten seconds.
    int ProgramExit() {
        if (!WaitFor([&] { return program.state() == QProcess::NotRunning; })) {
            program.kill();
            program.waitForFinished();
            ADD_FAILURE() << "the second copy did not end";
        }
        return program.exitCode();
    }

    std::string top;
    std::string folder;
    QProcess program;
};

TEST_P(RunningCopyTest, ASecondCopyReachesTheFirst) {
    ASSERT_EQ(folder.size(), GetParam().length);
    QtWindowPlatform first(folder, ProgramInfo{});
    ASSERT_FALSE(first.AnotherInstanceRunning());
    int shows = 0;
    int presses = 0;
    first.showRequested = [&] { ++shows; };
    std::vector<std::string> others;
    first.requested = [&](const CommandLine& request) {
        if (request.action == CommandLine::Action::PressKey)
            ++presses;
        else
            others.push_back(RequestText(request));
    };

    QtWindowPlatform second(folder, ProgramInfo{});
    EXPECT_TRUE(second.AnotherInstanceRunning());
    EXPECT_TRUE(second.ShownRunningCopy());
    EXPECT_TRUE(WaitFor([&] { return shows == 1; }));
    EXPECT_TRUE(QtWindowPlatform::SendRequest(folder, QtWindowPlatform::kPressF10Request));
    EXPECT_TRUE(WaitFor([&] { return presses == 1; }));

    // The real program as the second copy: it shows the first and ends.
    StartProgram();
    EXPECT_EQ(ProgramExit(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(WaitFor([&] { return shows == 2; })) << shows;
    StartProgram({"--press-f10"});
    EXPECT_EQ(ProgramExit(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(WaitFor([&] { return presses == 2; })) << presses;
    StartProgram({"--press-key"});
    EXPECT_EQ(ProgramExit(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(WaitFor([&] { return presses == 3; })) << presses;
    // A box's request reaches the first as it was given, and nothing else
    // comes with it.
    StartProgram({"--dwell=toggle"});
    EXPECT_EQ(ProgramExit(), 0) << program.readAllStandardError().toStdString();
    StartProgram({"--autoclick=off"});
    EXPECT_EQ(ProgramExit(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(WaitFor([&] { return others.size() == 2; })) << others.size();
    EXPECT_EQ(others, (std::vector<std::string>{"dwell=toggle\n", "autoclick=off\n"}));
    EXPECT_EQ(shows, 2);
    // An unknown argument reaches no one.
    StartProgram({"--dwell=maybe"});
    EXPECT_EQ(ProgramExit(), 2);
    EXPECT_NE(program.readAllStandardError().indexOf("--dwell"), -1);
}

// Lines that are no request, sent straight to the socket, raise nothing;
// a good line after them still does.
TEST_P(RunningCopyTest, LinesThatAreNoRequestChangeNothing) {
    QtWindowPlatform first(folder, ProgramInfo{});
    ASSERT_FALSE(first.AnotherInstanceRunning());
    int heard = 0;
    std::string last;
    first.showRequested = [&] { ++heard; };
    first.requested = [&](const CommandLine& request) {
        ++heard;
        last = RequestText(request);
    };
    for (const std::string& bad :
         {std::string("dwell=maybe\n"), std::string("press-f10\0\n", 11), std::string("DWELL=ON\n"),
          std::string("dwell=on\r\n"), std::string(100, 'x') + "\n", std::string("\xff\xfe=on\n")})
        EXPECT_TRUE(QtWindowPlatform::SendRequest(folder, bad));
    EXPECT_TRUE(QtWindowPlatform::SendRequest(folder, "dwell=on\n"));
    EXPECT_TRUE(QtWindowPlatform::SendRequest(folder, "autoclick=toggle\n"));
    EXPECT_TRUE(WaitFor([&] { return heard >= 2; }));
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(last, "autoclick=toggle\n");
}

TEST_P(RunningCopyTest, ASecondCopyThatReachesNoOneSaysSoAndFails) {
    // A copy that holds the lock but answers on no socket.
    const int lock = open((folder + "/zelvaro.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    StartProgram();
    EXPECT_EQ(ProgramExit(), 1);
    EXPECT_NE(program.readAllStandardError().indexOf("did not answer"), -1);
    close(lock);
}

// What the process's open descriptors name (files, "socket:[inode]").
std::set<std::string> OpenFiles(const fs::path& fds) {
    std::set<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fds, error)) {
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (!error) files.insert(target.string());
    }
    return files;
}

// A program started from the running copy, as its About link starts a
// browser, that outlives the copy.
TEST_P(RunningCopyTest, AChildOfTheRunningCopyHoldsNeitherLockNorSocket) {
    pid_t child = -1;
    {
        // What this process has open before the copy takes its lock and
        // socket: the files the copy adds are those.
        const std::set<std::string> before = OpenFiles("/proc/self/fd");
        QtWindowPlatform first(folder, ProgramInfo{});
        ASSERT_FALSE(first.AnotherInstanceRunning());
        std::set<std::string> ours;
        for (const std::string& file : OpenFiles("/proc/self/fd"))
            if (!before.count(file)) ours.insert(file);
        ASSERT_FALSE(ours.empty());
        char sleep[] = "sleep";
        char seconds[] = "60";
        char* argv[] = {sleep, seconds, nullptr};
        ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
        // The child's open files, once it runs.
        const fs::path fds = "/proc/" + std::to_string(child) + "/fd";
        std::error_code error;
        ASSERT_TRUE(WaitFor([&] { return fs::exists(fds / "0", error); }));
        for (const std::string& file : OpenFiles(fds))
            EXPECT_EQ(ours.count(file), 0u) << file;
    }
    // The first copy has ended; the next one runs and answers.
    QtWindowPlatform next(folder, ProgramInfo{});
    EXPECT_FALSE(next.AnotherInstanceRunning());
    int shows = 0;
    next.showRequested = [&] { ++shows; };
    EXPECT_TRUE(QtWindowPlatform::SendRequest(folder, QtWindowPlatform::kShowRequest));
    EXPECT_TRUE(WaitFor([&] { return shows == 1; }));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// The abstract name this process listens on for the running copy, read from
// the kernel's table of local sockets: the listening one among this
// process's own sockets whose name is the program's.
std::string ListeningName() {
    std::set<std::string> ours;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
        const std::string link = fs::read_symlink(entry.path(), error).string();
        if (link.rfind("socket:[", 0) == 0) ours.insert(link.substr(8, link.size() - 9));
    }
    std::ifstream table("/proc/net/unix");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, refs, protocol, flags, type, state, inode, path;
        fields >> slot >> refs >> protocol >> flags >> type >> state >> inode >> path;
        // 00010000: the socket accepts connections.
        if (flags == "00010000" && ours.count(inode) && path.rfind("@zelvaro-", 0) == 0)
            return path.substr(1);
    }
    return {};
}

// Runs a Python snippet, as another user when `as` is set, with the name as
// its argument, serving this process's event loop meanwhile.
int RunPython(const char* snippet, const std::string& name, bool as) {
    QProcess child;
    QStringList arguments = {"/usr/bin/python3", "-c", snippet, QString::fromStdString(name)};
    if (as) arguments = QStringList{"--reuid=54321", "--regid=54321", "--clear-groups"} + arguments;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(as ? "setpriv" : arguments.takeFirst(), arguments);
    if (!WaitFor([&] { return child.state() == QProcess::NotRunning; })) child.kill();
    child.waitForFinished();
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

// Connects to the abstract name, asks for both requests and waits until
// the other end closes.
constexpr const char* kKnock = R"(
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.connect("\0" + sys.argv[1])
s.sendall(b"show\npress-f10\n")
s.settimeout(1.0)
try:
    s.recv(1)
except (socket.timeout, ConnectionResetError):
    pass
)";

// Takes the abstract name first and prints "ready" once it listens.
constexpr const char* kSquat = R"(
import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind("\0" + sys.argv[1])
s.listen(5)
print("ready", flush=True)
time.sleep(30)
)";

// Playing another user takes root's right to change identity.
class AbstractNameTest : public RunningCopyTest {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "another user can only be played as root";
    }
};

TEST_P(AbstractNameTest, OnlyTheSameUserIsHeardOnTheAbstractName) {
    QtWindowPlatform first(folder, ProgramInfo{});
    ASSERT_FALSE(first.AnotherInstanceRunning());
    int requests = 0;
    first.showRequested = [&] { ++requests; };
    first.requested = [&](const CommandLine&) { ++requests; };
    const std::string name = ListeningName();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(RunPython(kKnock, name, true), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(requests, 0);
    // The same knock from this user is heard, both requests of it.
    EXPECT_EQ(RunPython(kKnock, name, false), 0);
    EXPECT_TRUE(WaitFor([&] { return requests == 2; })) << requests;
}

TEST_P(AbstractNameTest, AnotherUserHoldingTheNameIsNotTakenForTheRunningCopy) {
    std::string name;
    {
        QtWindowPlatform first(folder, ProgramInfo{});
        ASSERT_FALSE(first.AnotherInstanceRunning());
        name = ListeningName();
    }
    ASSERT_FALSE(name.empty());
    QProcess squatter;
    squatter.start("setpriv", {"--reuid=54321", "--regid=54321", "--clear-groups",
                               "/usr/bin/python3", "-c", kSquat, QString::fromStdString(name)});
    ASSERT_TRUE(WaitFor([&] { return squatter.canReadLine(); }));
    EXPECT_FALSE(QtWindowPlatform::SendRequest(folder, QtWindowPlatform::kShowRequest));
    squatter.kill();
    squatter.waitForFinished();
}

INSTANTIATE_TEST_SUITE_P(Folders, AbstractNameTest,
                         ::testing::Values(FolderCase{"one_past_the_limit", 92},
                                           FolderCase{"long", 150}),
                         [](const auto& info) { return std::string(info.param.name); });

// The longest socket path Qt listens on is 106 bytes: the folder's 91 and
// "/zelvaro.socket".
INSTANTIATE_TEST_SUITE_P(Folders, RunningCopyTest,
                         ::testing::Values(FolderCase{"short", 60}, FolderCase{"at_the_limit", 91},
                                           FolderCase{"one_past_the_limit", 92},
                                           FolderCase{"long", 150}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvaro::test
