#include "tray/tray_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "unit/tray/fake_settings_store.h"
#include "unit/tray/fake_tray_shell.h"

namespace zelvaro {
namespace {

using Log = std::vector<std::string>;

// A main window that notes every step and, like a real one, raises its Resize
// event when its state changes.
class FakeWindow : public TrayWindow {
public:
    explicit FakeWindow(Log& log) : log_(log) {}

    bool IsMinimised() const override { return minimised; }
    void Hide() override { Step("hide", false, minimised); }
    void SetNormal() override { Step("normal", visible, false); }
    void Show() override { Step("show", true, minimised); }
    void ShowMinimised() override { Step("show minimised", true, true); }

    // What the user does with the window's own buttons.
    void UserSets(bool isMinimised) {
        minimised = isMinimised;
        if (onResize) onResize();
    }

    bool visible = true;
    bool minimised = false;
    std::function<void()> onResize;

private:
    void Step(const char* name, bool nowVisible, bool nowMinimised) {
        log_.push_back(name);
        visible = nowVisible;
        const bool changed = minimised != nowMinimised;
        minimised = nowMinimised;
        if (changed && onResize) onResize();
    }

    Log& log_;
};

class TrayControllerTest : public testing::Test {
protected:
    TrayControllerTest() {
        shell.log = &log;
        settings.log = &log;
        window.onResize = [this] { controller.Resize(); };
    }

    // Minimises the window from the shown state and forgets the steps taken.
    void PutInTray() {
        window.UserSets(true);
        ASSERT_EQ(controller.State(), TrayState::InTray);
        log.clear();
    }

    void ExpectInTray() {
        EXPECT_EQ(controller.State(), TrayState::InTray);
        EXPECT_FALSE(window.visible);
        EXPECT_EQ(shell.icons.size(), 1u);
    }

    Log log;
    test::FakeTrayShell shell;
    modTray tray{shell, TrayHandleWidth::Bits32};
    FakeWindow window{log};
    test::FakeSettingsStore settings;
    TrayController controller{tray, window, settings, {0x40, 0x50, "Zelvaro", 512}};
};

TEST_F(TrayControllerTest, MinimisingAddsTheIconThenHidesThenCopiesSettings) {
    window.UserSets(true);

    EXPECT_EQ(log, (Log{"add", "hide", "backup"}));
    ExpectInTray();
    const auto& record = shell.calls.at(0).record;
    EXPECT_EQ(test::ReadU32(record, 4), 0x40u);
    EXPECT_EQ(test::ReadU32(record, 16), 512u);
    EXPECT_EQ(test::ReadU32(record, 20), 0x50u);
    EXPECT_EQ(std::string(record.begin() + 24, record.begin() + 32), std::string("Zelvaro") + '\0');
}

TEST_F(TrayControllerTest, AResizeThatLeavesTheWindowNormalDoesNothing) {
    controller.Resize();
    window.UserSets(false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(controller.State(), TrayState::Shown);
}

TEST_F(TrayControllerTest, ASecondMinimisedResizeInTheTrayAddsNoSecondIcon) {
    PutInTray();
    controller.Resize();
    EXPECT_TRUE(log.empty());
    ExpectInTray();
}

struct MouseCase {
    const char* name;
    TrayMouseMessage message;
    bool restores;
    friend void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }
};

class TrayMouse : public TrayControllerTest, public testing::WithParamInterface<MouseCase> {};

TEST_P(TrayMouse, OnlyALeftDoubleClickBringsTheWindowBack) {
    PutInTray();
    controller.TrayzorMouseMove(GetParam().message);

    if (GetParam().restores) {
        EXPECT_EQ(log, (Log{"normal", "show", "delete"}));
        EXPECT_EQ(controller.State(), TrayState::Shown);
        EXPECT_TRUE(window.visible);
        EXPECT_FALSE(window.minimised);
        EXPECT_TRUE(shell.icons.empty());
    } else {
        EXPECT_TRUE(log.empty());
        ExpectInTray();
    }
}

TEST_P(TrayMouse, DoesNothingWhileTheWindowIsShown) {
    controller.TrayzorMouseMove(GetParam().message);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(controller.State(), TrayState::Shown);
}

using M = TrayMouseMessage;
INSTANTIATE_TEST_SUITE_P(
    Messages, TrayMouse,
    testing::Values(MouseCase{"Move", M::Move, false}, MouseCase{"LeftDown", M::LeftDown, false},
                    MouseCase{"LeftUp", M::LeftUp, false},
                    MouseCase{"LeftDoubleClick", M::LeftDoubleClick, true},
                    MouseCase{"RightDown", M::RightDown, false},
                    MouseCase{"RightUp", M::RightUp, false},
                    MouseCase{"RightDoubleClick", M::RightDoubleClick, false},
                    MouseCase{"MiddleDown", M::MiddleDown, false},
                    MouseCase{"MiddleUp", M::MiddleUp, false},
                    MouseCase{"MiddleDoubleClick", M::MiddleDoubleClick, false},
                    MouseCase{"Other", M::Other, false}),
    [](const testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });

TEST_F(TrayControllerTest, MinimisingAgainAfterARestoreAddsTheIconAgain) {
    PutInTray();
    controller.TrayzorMouseMove(TrayMouseMessage::LeftDoubleClick);
    log.clear();

    window.UserSets(true);
    EXPECT_EQ(log, (Log{"add", "hide", "backup"}));
    ExpectInTray();
}

TEST_F(TrayControllerTest, RefusedIconKeepsTheWindowMinimisedOnTheTaskbar) {
    shell.present = false;
    window.UserSets(true);

    EXPECT_EQ(log, (Log{"add", "backup"}));
    EXPECT_EQ(controller.State(), TrayState::OnTaskbar);
    EXPECT_TRUE(window.visible);
    EXPECT_TRUE(window.minimised);

    // The taskbar button is then the way back, and a later minimise tries again.
    log.clear();
    controller.TrayzorMouseMove(TrayMouseMessage::LeftDoubleClick);
    EXPECT_TRUE(log.empty());
    window.UserSets(false);
    EXPECT_EQ(controller.State(), TrayState::Shown);
    shell.present = true;
    window.UserSets(true);
    ExpectInTray();
}

struct RebuildCase {
    const char* name;
    bool keepsIcon; // the rebuilt area docks the old icon by itself
    Log steps;
    friend void PrintTo(const RebuildCase& c, std::ostream* os) { *os << c.name; }
};

class TrayRebuilt : public TrayControllerTest, public testing::WithParamInterface<RebuildCase> {};

TEST_P(TrayRebuilt, EndsWithExactlyOneIconAndTheWindowHidden) {
    PutInTray();
    if (!GetParam().keepsIcon) shell.Restart();

    controller.TaskbarCreated();

    EXPECT_EQ(log, GetParam().steps);
    ExpectInTray();
    // The icon still brings the window back.
    controller.TrayzorMouseMove(TrayMouseMessage::LeftDoubleClick);
    EXPECT_TRUE(window.visible);
    EXPECT_TRUE(shell.icons.empty());
}

INSTANTIATE_TEST_SUITE_P(Shells, TrayRebuilt,
                         testing::Values(RebuildCase{"Emptied", false, {"add"}},
                                         RebuildCase{"KeptTheIcon", true, {"add", "modify"}}),
                         [](const testing::TestParamInfo<RebuildCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TrayControllerTest, RebuiltAreaThatTakesNoIconBringsTheWindowBackToTheTaskbar) {
    PutInTray();
    shell.Restart();
    shell.present = false;

    controller.TaskbarCreated();

    EXPECT_EQ(controller.State(), TrayState::OnTaskbar);
    EXPECT_TRUE(window.visible);
    EXPECT_TRUE(window.minimised);
}

TEST_F(TrayControllerTest, AreaThatComesBackFinishesTheRefusedMinimise) {
    shell.present = false;
    window.UserSets(true);
    shell.present = true;
    log.clear();

    controller.TaskbarCreated();

    EXPECT_EQ(log, (Log{"add", "hide"}));
    ExpectInTray();
}

TEST_F(TrayControllerTest, RebuiltAreaWhileShownGetsNoIcon) {
    controller.TaskbarCreated();
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(controller.State(), TrayState::Shown);
}

TEST_F(TrayControllerTest, DestroyingTheWindowInTheTrayRemovesItsIcon) {
    PutInTray();
    controller.WindowDestroyed();
    EXPECT_EQ(log, (Log{"delete"}));
    EXPECT_TRUE(shell.icons.empty());
}

TEST_F(TrayControllerTest, DestroyingTheShownWindowAsksTheShellNothing) {
    controller.WindowDestroyed();
    EXPECT_TRUE(shell.calls.empty());
}

} // namespace
} // namespace zelvaro
