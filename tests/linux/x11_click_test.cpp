// The X11 platform's clicks on a private Xvfb display: each button action
// reaches the screen as the logical button it names, with the pointer
// mapped for the right hand and for the left.
#include "engine/engine_platform_x11.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// Last: Xlib's macros (None, Bool) would otherwise rename GoogleTest's names.
#include <X11/Xlib.h>

namespace zelvaro {
namespace {

// An Xvfb of the test's own, found by the display number it reports.
class PrivateDisplay {
public:
    PrivateDisplay() {
        int ends[2];
        if (pipe(ends) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ends[0]);
            const std::string fd = std::to_string(ends[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp",
                   "-screen", "0", "640x480x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        char digits[16] = {};
        const ssize_t n = read(ends[0], digits, sizeof digits - 1);
        close(ends[0]);
        if (n > 0) name_ = ":" + std::string(digits, static_cast<size_t>(n - 1));
    }
    ~PrivateDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        static_cast<void>(waitpid(pid_, &status, 0));
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

struct ClickCase {
    const char* name;
    ButtonAction action;
    bool leftHanded;
    std::vector<std::string> seen;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class X11Click : public ::testing::TestWithParam<ClickCase> {
protected:
    static void SetUpTestSuite() {
        server = new PrivateDisplay;
        if (!server->Name().empty()) setenv("DISPLAY", server->Name().c_str(), 1);
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        ASSERT_FALSE(server->Name().empty()) << "no Xvfb";
        watcher = XOpenDisplay(server->Name().c_str());
        ASSERT_NE(watcher, nullptr);
        // The screen holds no window, so the root gets every button event.
        XSelectInput(watcher, DefaultRootWindow(watcher), ButtonPressMask | ButtonReleaseMask);
        XSync(watcher, False);
    }
    void TearDown() override {
        if (watcher == nullptr) return;
        Map(false);
        XCloseDisplay(watcher);
    }
    // Physical buttons 1 and 3 swapped, as a left-handed desktop sets them.
    void Map(bool leftHanded) {
        unsigned char map[256];
        const int count = XGetPointerMapping(watcher, map, 256);
        for (int i = 0; i < count; ++i)
            map[i] = static_cast<unsigned char>(i + 1);
        if (leftHanded && count >= 3) {
            map[0] = 3;
            map[2] = 1;
        }
        ASSERT_EQ(XSetPointerMapping(watcher, map, count), MappingSuccess);
        XSync(watcher, False);
    }
    // The button events the root got, as logical buttons; waits for as many
    // as expected (a few seconds at most) and then for any late one.
    std::vector<std::string> Seen(size_t expected) {
        std::vector<std::string> seen;
        for (int i = 0; i < 200 && seen.size() <= expected; ++i) {
            XSync(watcher, False);
            while (XPending(watcher) > 0) {
                XEvent event;
                XNextEvent(watcher, &event);
                if (event.type == ButtonPress || event.type == ButtonRelease)
                    seen.push_back((event.type == ButtonPress ? "press " : "release ") +
                                   std::to_string(event.xbutton.button));
            }
            if (seen.size() == expected && i > 10) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return seen;
    }

    static PrivateDisplay* server;
    Display* watcher = nullptr;
};

PrivateDisplay* X11Click::server = nullptr;

TEST_P(X11Click, EachActionIsTheLogicalButtonItNames) {
    const ClickCase& c = GetParam();
    Map(c.leftHanded);
    X11EnginePlatform platform;
    ASSERT_TRUE(platform.Connect());
    platform.SetCursorPos(200, 150);
    platform.Click(c.action);
    EXPECT_EQ(Seen(c.seen.size()), c.seen);
    // A drag's press stays down until its release.
    if (c.action == ButtonAction::PrimaryPress) {
        platform.Click(ButtonAction::PrimaryRelease);
        EXPECT_EQ(Seen(1), std::vector<std::string>{"release 1"});
    }
}

const std::vector<std::string> kPrimary{"press 1", "release 1"};
const std::vector<std::string> kSecondary{"press 3", "release 3"};
const std::vector<std::string> kPress{"press 1"};
const std::vector<std::string> kMiddle{"press 2", "release 2"};

INSTANTIATE_TEST_SUITE_P(
    Mappings, X11Click,
    ::testing::Values(
        ClickCase{"Primary", ButtonAction::PrimaryClick, false, kPrimary},
        ClickCase{"Secondary", ButtonAction::SecondaryClick, false, kSecondary},
        ClickCase{"PressThenRelease", ButtonAction::PrimaryPress, false, kPress},
        ClickCase{"LeftHandedPrimary", ButtonAction::PrimaryClick, true, kPrimary},
        ClickCase{"LeftHandedSecondary", ButtonAction::SecondaryClick, true, kSecondary},
        ClickCase{"LeftHandedPressThenRelease", ButtonAction::PrimaryPress, true, kPress},
        ClickCase{"Middle", ButtonAction::MiddleClick, false, kMiddle},
        ClickCase{"LeftHandedMiddle", ButtonAction::MiddleClick, true, kMiddle}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvaro
