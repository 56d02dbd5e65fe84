// The Wayland engine platform on a fake reader and sink: reads drain the
// hand's motion into the kept position, moves go out as pushes from it,
// clicks as one primary click, and F10 requests as single presses that the
// engine's auto-click takes.
#include "app/engine_platform_evdev.h"
#include "app/global_shortcut_qt.h"
#include "app/main_window_platform_qt.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "linux/qt_app.h"

namespace zelvaro {
namespace {

struct FakeMice : MotionSource {
    std::deque<std::pair<int32_t, int32_t>> queued;
    void Drain(const std::function<void(int32_t, int32_t)>& motion) override {
        while (!queued.empty()) {
            motion(queued.front().first, queued.front().second);
            queued.pop_front();
        }
    }
};

struct FakeDevice : PointerSink {
    std::vector<std::string> written;
    void Push(int32_t dx, int32_t dy) override {
        written.push_back("push " + std::to_string(dx) + "," + std::to_string(dy));
    }
    void ClickPrimary() override { written.emplace_back("click"); }
};

struct Params : EngineParams {
    float ACC() const override { return 0.0f; }
    std::optional<int32_t> ACC2() const override { return 750; }
    int16_t DoubleClickValue() const override { return 0; }
    int32_t DwellInterval() const override { return 50; }
};

struct EvdevPlatform : ::testing::Test, test::WithQtApp {
    FakeMice mice;
    FakeDevice device;
    // One screen of 1920 by 1080 beside a second of 1280 by 1024: the kept
    // position starts at (960, 540).
    RelativePointer pointer{{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}}, 0};
    EvdevEnginePlatform platform{mice, device, pointer};

    // Auto-click's state after each of five ticks, with a press before the
    // second tick and another before the fourth.
    std::vector<int16_t> AutoClickAround(const std::function<void()>& press) {
        Params params;
        MouseEngine engine(platform, params);
        std::vector<int16_t> states;
        for (int tick = 0; tick < 5; ++tick) {
            if (tick == 1 || tick == 3) press();
            engine.Timer(3);
            states.push_back(engine.State().AutoClickOn);
        }
        return states;
    }

    Point Read() {
        Point p{-1, -1};
        EXPECT_TRUE(platform.GetCursorPos(p));
        return p;
    }
};

TEST_F(EvdevPlatform, AReadTakesInTheHandsMotionWaiting) {
    EXPECT_EQ(Read().x, 960);
    mice.queued = {{10, 5}, {-3, 2}};
    const Point p = Read();
    EXPECT_EQ(std::make_pair(p.x, p.y), std::make_pair(967, 547));
    EXPECT_TRUE(device.written.empty());
}

TEST_F(EvdevPlatform, AMoveIsPushedFromWhereTheHandLeftThePointer) {
    // The hand moved 3 to the right since the last read: the push makes up
    // the rest, so the pointer ends where the engine asked.
    mice.queued = {{3, 0}};
    platform.SetCursorPos(1000, 500);
    EXPECT_EQ(device.written, (std::vector<std::string>{"push 37,-40"}));
    Point p = Read();
    EXPECT_EQ(std::make_pair(p.x, p.y), std::make_pair(1000, 500));
    // No push where it stands already; a push off the desktop stops at its edge.
    platform.SetCursorPos(1000, 500);
    platform.SetCursorPos(5000, -20);
    EXPECT_EQ(device.written, (std::vector<std::string>{"push 37,-40", "push 2199,-500"}));
    p = Read();
    EXPECT_EQ(std::make_pair(p.x, p.y), std::make_pair(3199, 0));
}

TEST_F(EvdevPlatform, AClickIsOnePrimaryClick) {
    platform.Click(ButtonAction::PrimaryClick);
    EXPECT_EQ(device.written, (std::vector<std::string>{"click"}));
}

TEST_F(EvdevPlatform, EachF10RequestIsOnePressTheAutoClickTakes) {
    EXPECT_FALSE(platform.KeyPressed(Key::F10));
    EXPECT_EQ(AutoClickAround([&] { platform.PressF10(); }),
              (std::vector<int16_t>{0, -1, -1, 0, 0}));
    // Auto-click clicked through the device while it was on.
    EXPECT_FALSE(device.written.empty());
    for (const std::string& w : device.written)
        EXPECT_EQ(w, "click");
}

// The real program started a second time with --press-f10, as the
// desktop's shortcut starts it, against this process as the running copy.
TEST_F(EvdevPlatform, ASecondProcessWithPressF10TogglesAutoClickOnce) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    MainWindowPlatformQt running(folder.path().toStdString(), ProgramInfo{});
    ASSERT_FALSE(running.AnotherInstanceRunning());
    int requests = 0;
    running.pressF10Requested = [&] {
        ++requests;
        platform.PressF10();
    };
    const auto press = [&](int expectedExit) {
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", folder.path());
        second.setProcessEnvironment(env);
        second.start(ZELVARO_PROGRAM, {"--press-f10"});
        // The running copy answers its socket from this event loop.
        QElapsedTimer clock;
        clock.start();
        while (second.state() != QProcess::NotRunning && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(second.exitCode(), expectedExit) << second.readAllStandardError().toStdString();
        clock.restart();
        while (clock.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    EXPECT_EQ(AutoClickAround([&] { press(0); }), (std::vector<int16_t>{0, -1, -1, 0, 0}));
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(device.written, (std::vector<std::string>{"click", "click"}));
}

TEST(PressF10, WithoutARunningCopyTheCommandSaysSoAndFails) {
    QTemporaryDir folder;
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", folder.path());
    second.setProcessEnvironment(env);
    second.start(ZELVARO_PROGRAM, {"--press-f10"});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_NE(second.readAllStandardError().indexOf("no running copy"), -1);
}

// Runs the event loop until the condition holds or ten seconds pass.
bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A session bus of the process's own, started before anything of Qt asks
// for one, so the fake portal never meets a real desktop's. The daemon ends
// with the process: stopped and waited for at exit, and sent SIGTERM by the
// kernel should the process die first.
void PrivateSessionBus() {
    struct Daemon {
        pid_t pid = -1;
        ~Daemon() {
            if (pid <= 0) return;
            static_cast<void>(kill(pid, SIGTERM));
            static_cast<void>(waitpid(pid, nullptr, 0));
        }
    };
    static Daemon daemon;
    if (daemon.pid > 0) return;
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    const pid_t parent = getpid();
    daemon.pid = fork();
    if (daemon.pid == 0) {
        // Only calls that are safe between fork and exec.
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
        if (dup2(out[1], STDOUT_FILENO) < 0) _exit(127);
        execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    // The address line, or the end of the pipe when the daemon did not start.
    std::string address;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        address += c;
    close(out[0]);
    ASSERT_GT(daemon.pid, 0);
    ASSERT_FALSE(address.empty()) << "dbus-daemon gave no address";
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(address));
}

// The test's own desktop portal (fake_portal.py) on the private session bus
// the test runs on, its lines read as they come.
struct FakePortal {
    QProcess process;
    QStringList lines;

    explicit FakePortal(const QString& mode = {}) {
        PrivateSessionBus();
        process.start(ZELVARO_FAKE_PORTAL, mode.isEmpty() ? QStringList{} : QStringList{mode});
        EXPECT_FALSE(Saw("ready").isEmpty())
            << process.errorString().toStdString() << process.readAllStandardError().toStdString();
    }
    ~FakePortal() {
        process.closeWriteChannel();
        if (!process.waitForFinished(3000)) process.kill();
        static_cast<void>(process.waitForFinished(3000));
    }
    // The first line heard that starts so (waiting for it), empty if none.
    QString Saw(const QString& start) {
        QString found;
        const auto heard = [&] {
            while (process.canReadLine())
                lines << QString::fromUtf8(process.readLine()).trimmed();
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (lines[i].startsWith(start)) {
                    found = lines.takeAt(i);
                    return true;
                }
            return false;
        };
        static_cast<void>(WaitFor(heard));
        return found;
    }
    void Tell(const QString& line) {
        process.write((line + "\n").toUtf8());
        static_cast<void>(process.waitForBytesWritten(1000));
        EXPECT_FALSE(Saw("emitted").isEmpty()) << line.toStdString();
    }
    // The key held 150 ms, as a person presses it.
    void Press() {
        Tell("activate auto-click");
        QElapsedTimer clock;
        clock.start();
        static_cast<void>(WaitFor([&] { return clock.elapsed() >= 150; }));
        Tell("deactivate auto-click");
        static_cast<void>(WaitFor([&] { return clock.elapsed() >= 300; }));
    }
};

// The portal comes first in each test: the shortcut asks for it when made.
struct PortalShortcut : EvdevPlatform {};

// Each press through the portal is one toggle: Activated presses, and
// Deactivated only lets go, so a held key toggles once, not twice.
TEST_F(PortalShortcut, EachActivationTogglesAutoClickOnce) {
    FakePortal portal;
    GlobalShortcut shortcut;
    shortcut.pressed = [this] { platform.F10Down(); };
    shortcut.released = [this] { platform.F10Up(); };
    ASSERT_TRUE(shortcut.Available());
    shortcut.SetWanted(true);
    EXPECT_TRUE(
        portal.Saw("created").startsWith("created /org/freedesktop/portal/desktop/session/"));
    EXPECT_EQ(portal.Saw("bound"), "bound auto-click|Turn auto-click on or off|F10");
    ASSERT_TRUE(WaitFor([&] { return shortcut.Bound(); }));
    EXPECT_EQ(AutoClickAround([&] { portal.Press(); }), (std::vector<int16_t>{0, -1, -1, 0, 0}));
    // Another program's shortcut of the same session is not F10.
    portal.Tell("activate something-else");
    EXPECT_FALSE(platform.KeyPressed(Key::F10));
}

// With the box clear the session is closed, so the desktop gives F10 back
// to other programs, and a stray activation of the old session is no press;
// checked again, a new session is bound.
TEST_F(PortalShortcut, UnwantedTheSessionIsClosedAndWantedAgainRebound) {
    FakePortal portal;
    GlobalShortcut shortcut;
    shortcut.pressed = [this] { platform.F10Down(); };
    ASSERT_TRUE(shortcut.Available());
    shortcut.SetWanted(true);
    const QString first = portal.Saw("created").mid(8);
    ASSERT_TRUE(WaitFor([&] { return shortcut.Bound(); }));
    shortcut.SetWanted(false);
    EXPECT_EQ(portal.Saw("closed"), "closed " + first);
    EXPECT_FALSE(shortcut.Bound());
    portal.Press();
    EXPECT_FALSE(platform.KeyPressed(Key::F10));
    shortcut.SetWanted(true);
    const QString second = portal.Saw("created").mid(8);
    EXPECT_NE(second, first);
    ASSERT_TRUE(WaitFor([&] { return shortcut.Bound(); }));
    portal.Press();
    EXPECT_TRUE(platform.KeyPressed(Key::F10));
    EXPECT_FALSE(platform.KeyPressed(Key::F10));
}

// Where the portal lacks the interface, is not there, or the user turns the
// binding down, the key has to come through the command.
TEST(PortalFallback, WithoutTheInterfaceTheCommandRemains) {
    test::QtApp();
    PrivateSessionBus();
    {
        GlobalShortcut shortcut;
        EXPECT_FALSE(shortcut.Available()) << "no portal on the bus";
    }
    {
        FakePortal portal("bare");
        GlobalShortcut shortcut;
        EXPECT_FALSE(shortcut.Available()) << "portal without the interface";
    }
    FakePortal portal("refuse");
    GlobalShortcut shortcut;
    bool failed = false;
    shortcut.failed = [&] { failed = true; };
    ASSERT_TRUE(shortcut.Available());
    shortcut.SetWanted(true);
    const QString session = portal.Saw("created").mid(8);
    EXPECT_TRUE(WaitFor([&] { return failed; }));
    EXPECT_FALSE(shortcut.Available());
    EXPECT_FALSE(shortcut.Bound());
    EXPECT_EQ(portal.Saw("closed"), "closed " + session);
}

TEST(EvdevAccess, TheWindowSaysWhatIsMissing) {
    struct Case {
        bool uinput;
        bool udev;
        size_t open;
        std::vector<std::string> refused;
        std::string said;
    };
    const std::string fix = ": install the package's udev rule or add yourself to the input group.";
    const std::vector<Case> cases = {
        {true, true, 1, {}, ""},
        // No mouse at all is no fault of access; one of two refused still reads.
        {true, true, 0, {}, ""},
        {true, true, 1, {"/dev/input/event7"}, ""},
        {false, true, 1, {}, "No access to /dev/uinput" + fix},
        {true, true, 0, {"/dev/input/event3"}, "No access to the mice (/dev/input/event3)" + fix},
        {false,
         true,
         0,
         {"/dev/input/event3", "/dev/input/event4"},
         "No access to /dev/uinput and the mice (/dev/input/event3)" + fix},
        {true, false, 0, {}, "No access to udev" + fix},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AccessProblem(c.uinput, c.udev, c.open, c.refused), c.said) << c.said;
}

} // namespace
} // namespace zelvaro
