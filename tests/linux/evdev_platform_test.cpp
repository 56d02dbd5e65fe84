// The Wayland engine platform on a fake reader and sink: reads drain the
// hand's motion into the kept position, moves go out as pushes from it,
// clicks as one primary click, and F10 requests as single presses that the
// engine's auto-click takes.
#include "engine/engine_platform_evdev.h"
#include "engine/global_shortcut_qt.h"
#include "window/main_window_platform_qt.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QObject>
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

#include "linux/fake_services.h"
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
    void ClickSecondary() override { written.emplace_back("secondary click"); }
    void ClickMiddle() override { written.emplace_back("middle click"); }
    void PressPrimary(bool down) override { written.emplace_back(down ? "press" : "release"); }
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

TEST_F(EvdevPlatform, EachButtonActionGoesOutAsItsOwnReport) {
    const std::pair<ButtonAction, const char*> cases[] = {
        {ButtonAction::PrimaryClick, "click"},
        {ButtonAction::SecondaryClick, "secondary click"},
        {ButtonAction::MiddleClick, "middle click"},
        {ButtonAction::PrimaryPress, "press"},
        {ButtonAction::PrimaryRelease, "release"},
    };
    for (const auto& [action, written] : cases) {
        device.written.clear();
        platform.Click(action);
        EXPECT_EQ(device.written, (std::vector<std::string>{written}));
    }
}

// The platform on a clock of the test's own, whose sleeps only move it on.
struct ClockedPlatform : EvdevEnginePlatform {
    using EvdevEnginePlatform::EvdevEnginePlatform;
    int64_t now = 1000;
    std::vector<uint32_t> slept;
    int64_t Now() const override { return now; }
    void Sleep(uint32_t milliseconds) override {
        slept.push_back(milliseconds);
        now += milliseconds;
    }
};

TEST_F(EvdevPlatform, AClickSoonAfterAnotherWaitsUntilLibinputTakesItAsItsOwn) {
    struct Case {
        ButtonAction first;
        int64_t after; // ms between the first click and the second
        ButtonAction second;
        std::vector<uint32_t> slept;
    };
    using A = ButtonAction;
    const std::vector<Case> cases = {
        // A dwell double click's two clicks, 2 ms apart as the engine asks.
        {A::PrimaryClick, 2, A::PrimaryClick, {38}},
        {A::PrimaryClick, 0, A::PrimaryClick, {40}},
        {A::PrimaryClick, 25, A::SecondaryClick, {15}},
        {A::PrimaryRelease, 0, A::PrimaryPress, {40}},
        {A::PrimaryClick, 10, A::PrimaryPress, {30}},
        // Auto-click's 50 ms and a drag's release wait for nothing.
        {A::PrimaryClick, 50, A::PrimaryClick, {}},
        {A::PrimaryPress, 0, A::PrimaryRelease, {}},
    };
    for (const Case& c : cases) {
        ClockedPlatform clocked{mice, device, pointer};
        clocked.Click(c.first);
        clocked.now += c.after;
        clocked.Click(c.second);
        EXPECT_EQ(clocked.slept, c.slept) << c.after;
    }
    // The first click of all waits for nothing.
    ClockedPlatform fresh{mice, device, pointer};
    fresh.Click(ButtonAction::PrimaryClick);
    EXPECT_TRUE(fresh.slept.empty());
}

TEST_F(EvdevPlatform, EachF10RequestIsOnePressTheAutoClickTakes) {
    EXPECT_FALSE(platform.KeyPressed(Key::AutoClick));
    EXPECT_EQ(AutoClickAround([&] { platform.PressKey(); }),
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
    QtWindowPlatform running(folder.path().toStdString(), ProgramInfo{});
    ASSERT_FALSE(running.AnotherInstanceRunning());
    int requests = 0;
    running.requested = [&](const CommandLine&) {
        ++requests;
        platform.PressKey();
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

// The test's own desktop portal (fake_portal.py) on the private session bus
// the test runs on, its lines read as they come.
struct FakePortal : test::LineProcess {
    explicit FakePortal(const QString& mode = {})
        : LineProcess(Program(), mode.isEmpty() ? QStringList{} : QStringList{mode}) {}
    // The bus is set before the first connection to it.
    static QString Program() {
        test::UsePrivateBus();
        return ZELVARO_FAKE_PORTAL;
    }
    void Emit(const QString& line) { static_cast<void>(Tell(line, "emitted")); }
};

// The portal's Activated and Deactivated signals as this process hears
// them. Signals are handed out in the order they came, so once this has
// heard one, every receiver has had the signals sent before it.
class PortalSignals : public QObject {
    Q_OBJECT
public:
    PortalSignals() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        for (const char* name : {"Activated", "Deactivated"})
            EXPECT_TRUE(bus.connect(
                "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                "org.freedesktop.portal.GlobalShortcuts", name, this, SLOT(Heard(QDBusMessage))));
    }
    // Sends a marker through the portal and waits until it is heard.
    void Settle(FakePortal& portal) {
        const QString marker = QString("marker%1").arg(++markers_);
        portal.Emit("activate " + marker);
        EXPECT_TRUE(test::WaitFor([&] { return heard_.contains("Activated " + marker); }));
    }

public slots:
    void Heard(const QDBusMessage& signal) {
        heard_ << signal.member() + " " + signal.arguments().value(1).toString();
    }

private:
    QStringList heard_;
    int markers_ = 0;
};

// The portal comes first in each test: the shortcut asks for it when made.
struct PortalShortcut : EvdevPlatform {
    int downs = 0;
    int ups = 0;
    void Follow(GlobalShortcut& shortcut) {
        shortcut.pressed = [this] {
            ++downs;
            platform.KeyDown();
        };
        shortcut.released = [this] {
            ++ups;
            platform.KeyUp();
        };
    }
    // Made, bound, and its session's path.
    QString Bind(FakePortal& portal, GlobalShortcut& shortcut) {
        Follow(shortcut);
        EXPECT_TRUE(shortcut.Available());
        shortcut.SetWanted(true);
        const QString session = portal.Saw("created").mid(8);
        EXPECT_TRUE(session.startsWith("/org/freedesktop/portal/desktop/session/"))
            << session.toStdString();
        EXPECT_TRUE(test::WaitFor([&] { return shortcut.Bound(); }));
        return session;
    }
    // The key held 150 ms, as a person presses it, with the engine ticking
    // while it is down.
    void Press(FakePortal& portal, const std::function<void()>& whileDown = {}) {
        const int downsBefore = downs;
        const int upsBefore = ups;
        portal.Emit("activate auto-click");
        EXPECT_TRUE(test::WaitFor([&] { return downs > downsBefore; }));
        if (whileDown) whileDown();
        test::Hold(150);
        portal.Emit("deactivate auto-click");
        EXPECT_TRUE(test::WaitFor([&] { return ups > upsBefore; }));
    }
};

// Activated presses and Deactivated only lets go: the engine ticking while
// the key is held sees one press, so auto-click goes on and stays on until
// the next press.
TEST_F(PortalShortcut, AHeldKeyTogglesAutoClickOnce) {
    FakePortal portal;
    GlobalShortcut shortcut;
    static_cast<void>(Bind(portal, shortcut));
    EXPECT_EQ(portal.Saw("bound"), "bound auto-click|Turn auto-click on or off|F10");
    Params params;
    MouseEngine engine(platform, params);
    std::vector<int16_t> states;
    const auto tick = [&] {
        engine.Timer(3);
        states.push_back(engine.State().AutoClickOn);
    };
    for (int press = 0; press < 2; ++press) {
        tick();
        Press(portal, tick);
        tick();
        tick();
    }
    EXPECT_EQ(states, (std::vector<int16_t>{0, -1, -1, -1, -1, 0, 0, 0}));
    EXPECT_EQ(std::make_pair(downs, ups), std::make_pair(2, 2));
}

// Only the program's own shortcut of its own session is F10: another id in
// the same session, or its id in another program's session, is no press.
TEST_F(PortalShortcut, OnlyItsOwnIdInItsOwnSessionIsF10) {
    FakePortal portal;
    PortalSignals heard;
    GlobalShortcut shortcut;
    const QString session = Bind(portal, shortcut);
    const QStringList others{
        "activate something-else",
        "activate auto-click /org/freedesktop/portal/desktop/session/1_99/x",
        "deactivate auto-click /org/freedesktop/portal/desktop/session/1_99/x"};
    for (const QString& other : others) {
        portal.Emit(other);
        heard.Settle(portal);
        EXPECT_EQ(std::make_pair(downs, ups), std::make_pair(0, 0)) << other.toStdString();
        EXPECT_FALSE(platform.KeyPressed(Key::AutoClick)) << other.toStdString();
    }
    // The marker went to the same session under another id, and was no press either.
    portal.Emit("activate auto-click " + session);
    EXPECT_TRUE(test::WaitFor([&] { return downs == 1; }));
    EXPECT_TRUE(platform.KeyPressed(Key::AutoClick));
}

// With the box clear the session is closed, so the desktop gives F10 back
// to other programs, and a stray activation of the old session is no press;
// checked again, a new session is bound.
TEST_F(PortalShortcut, UnwantedTheSessionIsClosedAndWantedAgainRebound) {
    FakePortal portal;
    PortalSignals heard;
    GlobalShortcut shortcut;
    const QString first = Bind(portal, shortcut);
    shortcut.SetWanted(false);
    EXPECT_EQ(portal.Saw("closed"), "closed " + first);
    EXPECT_FALSE(shortcut.Bound());
    portal.Emit("activate auto-click " + first);
    heard.Settle(portal);
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(platform.KeyPressed(Key::AutoClick));
    shortcut.SetWanted(true);
    const QString second = portal.Saw("created").mid(8);
    EXPECT_NE(second, first);
    ASSERT_TRUE(test::WaitFor([&] { return shortcut.Bound(); }));
    Press(portal);
    EXPECT_TRUE(platform.KeyPressed(Key::AutoClick));
    EXPECT_FALSE(platform.KeyPressed(Key::AutoClick));
}

// The box cleared while the desktop still asks the user to confirm the
// binding: once the user answers, the session is closed and the key stays
// free; cleared and checked again meanwhile, the binding stands.
TEST_F(PortalShortcut, TheBoxChangedWhileTheConfirmationIsOpenCountsWhenItIsAnswered) {
    struct Case {
        std::vector<bool> wanted;
        bool bound;
    };
    const std::vector<Case> cases = {{{false}, false}, {{false, true}, true}};
    for (const Case& c : cases) {
        FakePortal portal("hold");
        PortalSignals heard;
        GlobalShortcut shortcut;
        Follow(shortcut);
        downs = 0;
        ASSERT_TRUE(shortcut.Available());
        shortcut.SetWanted(true);
        const QString session = portal.Saw("created").mid(8);
        ASSERT_FALSE(portal.Saw("bound").isEmpty());
        for (const bool wanted : c.wanted)
            shortcut.SetWanted(wanted);
        static_cast<void>(portal.Tell("answer", "answered"));
        if (c.bound) {
            ASSERT_TRUE(test::WaitFor([&] { return shortcut.Bound(); }));
        } else {
            EXPECT_EQ(portal.Saw("closed"), "closed " + session);
            EXPECT_FALSE(shortcut.Bound());
        }
        portal.Emit("activate auto-click " + session);
        heard.Settle(portal);
        EXPECT_EQ(downs, c.bound ? 1 : 0) << c.wanted.size();
        EXPECT_EQ(platform.KeyPressed(Key::AutoClick), c.bound) << c.wanted.size();
    }
}

// The desktop closing the session (the user revoked the shortcut) leaves
// the key dead: the program hears of it, no longer counts the session as
// bound, and binds anew when the box is next checked.
TEST_F(PortalShortcut, ASessionTheDesktopClosesIsToldAndBoundAgainWhenNextWanted) {
    FakePortal portal;
    GlobalShortcut shortcut;
    const QString first = Bind(portal, shortcut);
    bool failed = false;
    shortcut.failed = [&] { failed = true; };
    EXPECT_EQ(portal.Tell("close", "ended"), "ended " + first);
    EXPECT_TRUE(test::WaitFor([&] { return failed; }));
    EXPECT_FALSE(shortcut.Bound());
    EXPECT_TRUE(shortcut.Available());
    shortcut.SetWanted(false);
    shortcut.SetWanted(true);
    const QString second = portal.Saw("created").mid(8);
    EXPECT_FALSE(second.isEmpty());
    EXPECT_NE(second, first);
    ASSERT_TRUE(test::WaitFor([&] { return shortcut.Bound(); }));
    Press(portal);
    EXPECT_TRUE(platform.KeyPressed(Key::AutoClick));
}

// Where the portal lacks the interface, is not there, or the user turns the
// binding down, the key has to come through the command.
TEST(PortalFallback, WithoutTheInterfaceTheCommandRemains) {
    test::QtApp();
    test::UsePrivateBus();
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
    EXPECT_TRUE(test::WaitFor([&] { return failed; }));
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

#include "evdev_platform_test.moc"
