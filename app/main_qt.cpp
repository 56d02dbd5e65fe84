// The Linux program: the settings store, the tab strip, the pointer backend,
// the window and its view, the timers and the tray, wired here; then Qt's
// event loop.
#include <QApplication>
#include <QIcon>
#include <QScreen>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/after_first_paint_qt.h"
#include "app/autostart_linux.h"
#include "app/command_line.h"
#include "app/held_settings.h"
#include "app/program_icon_qt.h"
#include "engine/engine_platform_evdev.h"
#include "engine/engine_platform_x11.h"
#include "engine/global_shortcut_qt.h"
#include "engine/key_chord.h"
#include "engine/session_activity_qt.h"
#include "engine/session_kind.h"
#include "engine/timers_qt.h"
#include "settings/settings_platform_linux.h"
#include "support/fonts_qt.h"
#include "tabstrip/tab_view_qt.h"
#include "tabstrip/text_measurer_qt.h"
#include "tray/tray_qt.h"
#include "window/click_bar_qt.h"
#include "window/countdown_ring_qt.h"
#include "window/main_window.h"
#include "window/main_window_platform_qt.h"
#include "window/main_window_qt.h"
#include "window/window_boxes.h"

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string ProgramPath(const char* argv0) {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return argv0;
    return std::string(path, static_cast<std::size_t>(n));
}

// The screens' rectangles as the desktop lays them out, and which is primary.
std::vector<zelvaro::ScreenRect> Screens(std::size_t& primary) {
    std::vector<zelvaro::ScreenRect> rects;
    primary = 0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        if (screen == QGuiApplication::primaryScreen()) primary = rects.size();
        const QRect g = screen->geometry();
        rects.push_back({g.x(), g.y(), g.width(), g.height()});
    }
    return rects;
}

constexpr const char* kNoDisplay = "No X display: the pointer cannot be reached.";
constexpr const char* kBindF10 = "F10: bind the command \"zelvaro --press-f10\" to F10 in the "
                                 "desktop's keyboard settings (custom shortcuts).";

} // namespace

int main(int argc, char** argv) {
    using namespace zelvaro;
    // The answers that need no display come before any is opened.
    const CommandLine line = ReadCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs("Zelvaro " ZELVARO_VERSION "\n", stdout);
        return 0;
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "%s\n", line.message.c_str());
        return 2;
    default:
        break;
    }
    const LinuxFolders folders = LinuxFolders::FromEnvironment();
    if (line.action == CommandLine::Action::Autostart) {
        if (SetAutostart(line.autostart, folders.config, ProgramPath(argv[0]))) return 0;
        std::fprintf(stderr, "zelvaro: the sign-in entry in %s/autostart could not be %s\n",
                     folders.config.empty() ? "(no home folder)" : folders.config.c_str(),
                     line.autostart ? "written" : "removed");
        return 1;
    }

    if (!folders.notice.empty()) std::fprintf(stderr, "%s\n", folders.notice.c_str());
    const std::string& runtime = folders.runtime;
    if (line.action == CommandLine::Action::PressKey) {
        // One press of the auto-click key for the running copy, which a
        // desktop where no program may read the keyboard runs from its own
        // shortcut. A copy started for one press would only stand there, so
        // none is.
        QCoreApplication core(argc, argv);
        if (QtWindowPlatform::SendRequest(runtime, RequestText(line))) return 0;
        std::fputs("zelvaro: no running copy to press the auto-click key in\n", stderr);
        return 1;
    }

    // Without a display Qt would abort; the user gets the reason instead.
    if (Variable("DISPLAY").empty() && Variable("WAYLAND_DISPLAY").empty() &&
        Variable("QT_QPA_PLATFORM").empty()) {
        std::fputs("zelvaro: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are "
                   "unset)\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    // The window's close decides when the program ends (a minimise to the
    // tray hides the last window).
    QApplication::setQuitOnLastWindowClosed(false);
    LoadProgramFonts();

    ProgramInfo info{"Zelvaro", ZELVARO_WEB_ADDRESS, ZELVARO_VERSION_MAJOR, ZELVARO_VERSION_MINOR,
                     ZELVARO_VERSION_REVISION};
    QtWindowPlatform platform(runtime, info);
    // A second start hands its request to the copy that runs (a plain one,
    // the show).
    platform.SetHandOver(RequestText(line));

    const SessionKind session = DetectSession(Variable("XDG_SESSION_TYPE"), Variable("DISPLAY"),
                                              Variable("WAYLAND_DISPLAY"));
    std::unique_ptr<X11EnginePlatform> x11;
    std::unique_ptr<EvdevBackend> evdev;
    std::unique_ptr<QtPumpingPlatform> none;
    // One press of the auto-click key handed over by another start.
    std::function<void()> pressKey;
    QtPumpingPlatform* engine = nullptr;
    if (session == SessionKind::X11) {
        // Connected once the window has shown itself (below).
        x11 = std::make_unique<X11EnginePlatform>();
        engine = x11.get();
        // "zelvaro --press-key" presses it here too, for a desktop whose
        // own shortcut takes the key before the program's grab.
        pressKey = [&x11] { x11->PressKey(); };
    } else if (session == SessionKind::Wayland) {
        std::size_t primary = 0;
        std::vector<ScreenRect> screens = Screens(primary);
        evdev = std::make_unique<EvdevBackend>(std::move(screens), primary, "/dev/uinput");
        engine = &evdev->Platform();
        const auto follow = [&evdev] {
            std::size_t p = 0;
            evdev->Pointer().SetScreens(Screens(p));
        };
        QObject::connect(&app, &QGuiApplication::screenAdded, &app, follow);
        QObject::connect(&app, &QGuiApplication::screenRemoved, &app, follow);
        for (QScreen* s : QGuiApplication::screens())
            QObject::connect(s, &QScreen::geometryChanged, &app, follow);
        pressKey = [&evdev] { evdev->Platform().PressKey(); };
    }
    // Another user switched to has the seat's devices until this session is
    // active again.
    std::unique_ptr<SessionActivity> activity;
    if (evdev) {
        activity = std::make_unique<SessionActivity>();
        if (!activity->Active()) evdev->SetActive(false);
        activity->changed = [&evdev](bool active) { evdev->SetActive(active); };
    }
    // F10 from the desktop's portal where it has one; the command stays too.
    std::unique_ptr<GlobalShortcut> shortcut;
    if (evdev) {
        shortcut = std::make_unique<GlobalShortcut>();
        shortcut->pressed = [&evdev] { evdev->Platform().KeyDown(); };
        shortcut->released = [&evdev] { evdev->Platform().KeyUp(); };
        if (!shortcut->Available()) shortcut.reset();
    }
    if (engine == nullptr) {
        none = std::make_unique<NoPointerPlatform>();
        engine = none.get();
    }
    X11EnginePlatform* pointer = x11.get();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi =
        screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
    const auto store = MakeLinuxSettings(folders);
    // What the start writes back (the values just read) is written once the
    // window has shown itself: making the file durable takes a while.
    HeldSettings settings(*store);
    QtTextMeasurer measurer(dpi);
    Tab tb(measurer);
    MainWindow logic(platform, settings, tb, *engine);
    // A second copy has asked the first to show itself, and ends here; it
    // fails when the first did not answer.
    if (!logic.Load()) return platform.ShownRunningCopy() ? 0 : 1;
    // No Wayland protocol lets a program draw at the pointer.
    if (session != SessionKind::X11) logic.RingNotOffered();
    // No copy ran: this one does what the request asked of it.
    if (line.action == CommandLine::Action::Box) logic.ChangeBox(line.box, line.change);
    platform.requested = [&logic, &pressKey](const CommandLine& request) {
        if (request.action == CommandLine::Action::Box)
            logic.ChangeBox(request.box, request.change);
        else if (request.action == CommandLine::Action::PressKey && pressKey)
            pressKey();
    };

    MainWindowQt window(logic, tb, dpi);
    platform.SetOwner(&window);
    SleepWatch sleep;
    sleep.resumed = [&window] { window.SystemChanged(SystemEvent::Resumed); };
    bool open = true;
    engine->SetAlive([&open] { return open; });
    // Without access auto-click cannot click either, so what is missing
    // comes before how to bind F10.
    // The window's one line may be cut short: the whole of it goes to
    // standard error as well.
    if (evdev && !evdev->Problem().empty()) {
        window.SetNotice(evdev->Problem());
        std::fprintf(stderr, "zelvaro: %s\n", evdev->Problem().c_str());
    } else if (evdev && !shortcut)
        window.SetNotice(kBindF10);
    else if (!pointer)
        window.SetNotice(kNoDisplay);

    QtTimers timers([&logic](int16_t index) { logic.Tick(index); });
    for (std::size_t t = 0; t < logic.TimZOR.size(); ++t)
        logic.TimZOR[t].refresh = [&timers, t, &timer = logic.TimZOR[t]] {
            timers.SetEnabled(static_cast<int16_t>(t), timer.Enabled(),
                              static_cast<uint32_t>(timer.Interval()));
            timers.SetInterval(static_cast<int16_t>(t), static_cast<uint32_t>(timer.Interval()));
        };
    // The auto-click key is the program's own only while auto-click is
    // offered. The portal's session is closed while the box is clear, as
    // the X11 grab is let go, so the key goes back to the desktop and its
    // other programs. A key another client holds is read instead, and said.
    const auto offerKey = [pointer, &shortcut, &logic] {
        const bool offered = logic.chkEnable[3].Value() == 1;
        if (pointer) logic.SetKeyHeldElsewhere(!pointer->GrabKey(offered));
        if (shortcut) shortcut->SetWanted(offered);
    };
    const auto takeKey = [pointer, &shortcut, &logic] {
        const KeyChord chord = logic.AutoClickChord();
        if (pointer) logic.SetKeyHeldElsewhere(!pointer->SetKey(chord));
        if (shortcut) shortcut->SetPreferredTrigger(PortalTrigger(chord));
    };
    logic.keyChanged = takeKey;
    // A portal that turned the binding down leaves the command to bind.
    if (shortcut)
        shortcut->failed = [&window, &evdev] {
            if (evdev->Problem().empty()) window.SetNotice(kBindF10);
        };
    const auto viewRefresh = logic.chkEnable[3].refresh;
    logic.chkEnable[3].refresh = [viewRefresh, offerKey] {
        if (viewRefresh) viewRefresh();
        offerKey();
    };
    // The boxes were read before the window existed: start what they ask for.
    for (std::size_t t = 0; t < logic.TimZOR.size(); ++t)
        logic.TimZOR[t].refresh();
    takeKey();
    offerKey();

    const QIcon icon = ProgramIcon();
    window.setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
    // The icon's menu shows and toggles the window's boxes.
    WindowBoxes boxes(logic);
    QtTray tray(window, icon, settings);
    tray.UseBoxes(boxes);
    // The click bar, shown while its option is on; it closes with the program.
    ClickBarQt clickBar(logic, icon);
    clickBar.Update();
    // The countdown ring, made only where it can be drawn.
    std::optional<CountdownRingQt> ring;
    if (logic.RingOffered()) {
        ring.emplace(dpi);
        logic.restShown = [&ring](std::optional<float> share) { ring->Show(share); };
    }
    window.stateChanged = [&tray] { tray.WindowStateChanged(); };
    platform.showRequested = [&tray] { tray.ShowRequested(); };
    window.closed = [&open, &timers] {
        open = false;
        timers.DisableAll();
        QCoreApplication::quit();
    };

    // What the window does not need to show itself comes once it has: the
    // held settings writes, and the pointer's own display connection (until
    // it is open the channels read no pointer).
    AfterFirstPaint(window, [pointer, offerKey, &window, &settings] {
        settings.Release();
        if (pointer == nullptr) return;
        if (pointer->Connect())
            offerKey();
        else
            window.SetNotice(kNoDisplay);
    });
    window.show();
    window.TabView()->setFocus();
    return QApplication::exec();
}
