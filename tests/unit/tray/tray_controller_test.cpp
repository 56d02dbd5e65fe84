/*
 * Drives the tray controller through minimising, restoring, menu choices, retries and a rebuilt
 * notification area, with fakes in place of its surroundings. The window, menu, option boxes,
 * settings store and icon host write their steps into one shared log, so a test can compare the
 * exact order of steps across them. A change of the window's state comes back to the controller
 * through the resize callback, inside the very call that caused it. A typical test puts the window
 * in the tray, clears the log, triggers one event, then checks the log, the controller's state and
 * the icons the host holds.
 */
#include "tray/tray_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "unit/tray/fake_settings_store.h"
#include "unit/tray/fake_tray_icon_host.h"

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
    void Close() override { log_.push_back("close"); }
    void BringToFront() override { log_.push_back("front"); }

    // What the user does with the window's own buttons.
    void UserSets(bool isMinimised) {
        // Raises the event even when the value stays the same, unlike Step, so a test can send a
        // resize that changes nothing. It writes nothing to the log, which therefore holds what
        // the controller did and not what the user did.
        minimised = isMinimised;
        if (onResize) onResize();
    }

    bool visible = true;
    bool minimised = false;
    std::function<void()> onResize;

private:
    // Both flags are stored before the callback runs, so a controller that calls IsMinimised from
    // inside it sees the new state. Restoring a window from the tray raises the callback at
    // "normal", while the window is still hidden; the "show" that follows raises nothing, because
    // minimised is already false.
    void Step(const char* name, bool nowVisible, bool nowMinimised) {
        log_.push_back(name);
        visible = nowVisible;
        const bool changed = minimised != nowMinimised;
        minimised = nowMinimised;
        if (changed && onResize) onResize();
    }

    Log& log_;
};

// The tray's retry timer; a test ticks it by hand.
class FakeTimer : public TrayTimer {
public:
    void Start(uint32_t intervalMs) override {
        running = true;
        interval = intervalMs;
    }
    void Stop() override { running = false; }

    // The timer does not write to the log, so starting and stopping it never shows in an expected
    // list of steps; tests check this flag instead.
    bool running = false;
    uint32_t interval = 0;
};

// The icon's menu: notes that it opened and gives the choice the test set,
// after what the user does while it is open.
class FakeMenu : public TrayMenu {
public:
    explicit FakeMenu(Log& log) : log_(log) {}

    TrayMenuChoice Show(TrayMenuItems items) override {
        log_.push_back("menu");
        // Copied so that a test can still compare the items after the menu has closed.
        shown.assign(items.begin(), items.end());
        // Runs while the controller's own call to Show is still on the stack, so anything it asks
        // of the controller is a nested call. The choice is read after it returns.
        if (whileOpen) whileOpen();
        return choice;
    }

    TrayMenuChoice choice = TrayMenuChoice::None;
    std::vector<TrayMenuItem> shown; // the items of the last menu opened
    std::function<void()> whileOpen;

private:
    Log& log_;
};

class TrayControllerTest : public testing::Test {
protected:
    // The body runs once every member is built, so the callback may refer to the controller
    // although it is declared last. The two shared fakes start with a null log and would record no
    // steps without these assignments.
    TrayControllerTest() {
        shell.log = &log;
        settings.log = &log;
        window.onResize = [this] { controller.Resize(); };
    }

    // Minimises the window from the shown state and forgets the steps taken.
    void PutInTray() {
        // The fake raises Resize inside this call, so the controller has finished minimising when
        // it returns. A failed ASSERT here leaves this helper but not the test that called it.
        window.UserSets(true);
        ASSERT_EQ(controller.State(), TrayState::InTray);
        log.clear();
    }

    // Checks the three things that must agree: what the controller believes, what the window shows
    // and what the host holds. A hidden window without an icon would leave the user no way back.
    void ExpectInTray() {
        EXPECT_EQ(controller.State(), TrayState::InTray);
        EXPECT_FALSE(window.visible);
        EXPECT_EQ(shell.icons.size(), 1u);
    }

    // Members are built in the order they are declared and destroyed in reverse. The log must come
    // before the window and the menu, which bind a reference to it, the host before the tray, and
    // the controller after everything it is given.
    Log log;
    test::FakeTrayIconHost shell;
    modTray tray{shell};
    FakeWindow window{log};
    test::FakeSettingsStore settings;
    FakeTimer timer;
    FakeMenu menu{log};
    TrayController controller{tray, window, settings, {0x40, 0x50, "Zelvaro", 512}, timer, &menu};
};

// The icon has to be there before the window is hidden, because a refused add must leave the
// window reachable on the taskbar. The settings copy comes last.
TEST_F(TrayControllerTest, MinimisingAddsTheIconThenHidesThenCopiesSettings) {
    window.UserSets(true);

    EXPECT_EQ(log, (Log{"add", "hide", "backup"}));
    ExpectInTray();
    // A reference into the host's list of calls, valid only as long as no further call is
    // recorded.
    const TrayData& added = shell.calls.at(0).data;
    EXPECT_EQ(added.window, 0x40u);
    EXPECT_EQ(added.callbackMessage, 512u);
    EXPECT_EQ(added.icon, 0x50u);
    EXPECT_EQ(added.tip, "Zelvaro");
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

// One row for the tests of an activation: the steps expected when it arrives in the tray and the
// state it leaves behind. PrintTo makes failures show the row's name instead of its raw bytes.
struct ActivationCase {
    const char* name;
    TrayActivation activation;
    Log steps;
    TrayState then;
    friend void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }
};

class TrayActivated : public TrayControllerTest,
                      public testing::WithParamInterface<ActivationCase> {};

TEST_P(TrayActivated, InTheTray) {
    PutInTray();
    controller.Activated(GetParam().activation);

    EXPECT_EQ(log, GetParam().steps);
    EXPECT_EQ(controller.State(), GetParam().then);
    EXPECT_EQ(window.visible, GetParam().then == TrayState::Shown);
    // A window in the tray stays minimised while hidden, so minimised alone is no error; what must
    // not happen is a window that is shown again but still minimised.
    EXPECT_FALSE(window.minimised && window.visible);
    EXPECT_EQ(shell.icons.size(), GetParam().then == TrayState::InTray ? 1u : 0u);
}

// The menu logs its opening too, so an empty log also proves that no menu appeared.
TEST_P(TrayActivated, DoesNothingWhileTheWindowIsShown) {
    controller.Activated(GetParam().activation);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(controller.State(), TrayState::Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Activations, TrayActivated,
    testing::Values(
        ActivationCase{
            "Activate", TrayActivation::Activate, {"normal", "show", "delete"}, TrayState::Shown},
        // Closed without a choice.
        ActivationCase{"OpenMenu", TrayActivation::OpenMenu, {"menu"}, TrayState::InTray}),
    [](const testing::TestParamInfo<ActivationCase>& info) {
        // The name becomes part of the test's name, so it must be unique within the suite and made
        // of letters, digits and underscores.
        return std::string(info.param.name);
    });

// The option boxes as a test sets them; a click toggles one and is noted.
class FakeBoxes : public TrayBoxes {
public:
    explicit FakeBoxes(Log& log) : log_(log) {}
    bool Selected(TrayBox box) const override { return selected[static_cast<int>(box)]; }
    void Click(TrayBox box) override {
        log_.push_back("click box " + std::to_string(static_cast<int>(box)));
        selected[static_cast<int>(box)] = !selected[static_cast<int>(box)];
    }
    // Indexed by the numeric value of TrayBox, so the order here is that of the enumerators:
    // accelerator 0, dwell click 1, auto-click 2.
    bool selected[3] = {false, false, false};

private:
    Log& log_;
};

TEST_F(TrayControllerTest, TheItemsAreRestoreTheThreeBoxesWithTheirChecksThenQuit) {
    FakeBoxes boxes{log};
    const struct {
        TrayMenuChoice choice;
        const char* text;
        bool isDefault, checkable;
    } expected[] = {{TrayMenuChoice::Restore, "&Restore", true, false},
                    {TrayMenuChoice::Accelerator, "&Accelerator", false, true},
                    {TrayMenuChoice::DwellClick, "&Dwell click", false, true},
                    {TrayMenuChoice::AutoClick, "A&uto-click", false, true},
                    {TrayMenuChoice::Quit, "&Quit", false, false}};
    // Without the boxes no item is checked; with them each box's item
    // follows its own box.
    const std::vector<std::vector<bool>> checks = {
        {false, false, false}, {true, false, false}, {false, true, true}};
    // Round 0 runs before UseBoxes and expects no check marks. Round 1 sets box 0, so item 1 alone
    // is checked; round 2 sets boxes 1 and 2, so items 2 and 3 are.
    for (std::size_t round = 0; round < checks.size(); ++round) {
        if (round > 0) {
            controller.UseBoxes(boxes);
            for (int b = 0; b < 3; ++b)
                boxes.selected[b] = checks[round][static_cast<std::size_t>(b)];
        }
        const std::vector<TrayMenuItem> items = controller.MenuItems();
        // Must stop the test on a mismatch, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(items.size(), std::size(expected));
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].choice, expected[i].choice) << i;
            EXPECT_STREQ(items[i].text, expected[i].text);
            EXPECT_EQ(items[i].isDefault, expected[i].isDefault) << i;
            EXPECT_EQ(items[i].checkable, expected[i].checkable) << i;
            // Box k belongs to item k + 1, because Restore comes first. The range test has to
            // precede the lookup: for item 0 the unsigned i - 1 would wrap round to a huge index.
            const bool checked = i >= 1 && i <= 3 && checks[round][i - 1];
            EXPECT_EQ(items[i].checked, checked) << "round " << round << " item " << i;
        }
    }
}

// Each box's item toggles its box, once, and leaves the window in the tray;
// the next menu shows the new check mark.
TEST_F(TrayControllerTest, ABoxsItemTogglesItsBoxAndLeavesTheWindowWhereItIs) {
    FakeBoxes boxes{log};
    controller.UseBoxes(boxes);
    PutInTray();
    const struct {
        TrayMenuChoice choice;
        int box;
    } cases[] = {{TrayMenuChoice::Accelerator, 0},
                 {TrayMenuChoice::DwellClick, 1},
                 {TrayMenuChoice::AutoClick, 2},
                 {TrayMenuChoice::DwellClick, 1}};
    // Dwell click comes twice, so its box goes from false to true and later back to false; a
    // controller that merely set the box would fail on the last row.
    for (const auto& c : cases) {
        const bool before = boxes.selected[c.box];
        log.clear();
        menu.choice = c.choice;
        controller.Activated(TrayActivation::OpenMenu);
        EXPECT_EQ(log, (Log{"menu", "click box " + std::to_string(c.box)}));
        EXPECT_EQ(boxes.selected[c.box], !before);
        EXPECT_EQ(controller.State(), TrayState::InTray);
        EXPECT_FALSE(window.visible);
        EXPECT_EQ(controller.MenuItems()[static_cast<std::size_t>(c.box) + 1].checked, !before);
    }
    // From a menu the tray shows by itself, too.
    log.clear();
    controller.MenuChosen(TrayMenuChoice::Accelerator);
    EXPECT_EQ(log, (Log{"click box 0"}));
}

// One row for a menu choice, used both for a menu the program opens and for one the tray shows by
// itself. The steps leave out the "menu" entry, which the first kind of test puts in front.
struct MenuCase {
    const char* name;
    TrayMenuChoice choice;
    Log steps;      // after the menu closed
    TrayState then; // the state the program is in afterwards
    friend void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }
};

class TrayMenuChoices : public TrayControllerTest, public testing::WithParamInterface<MenuCase> {
protected:
    // Window, controller and host must agree: shown with no icon, or in the tray with exactly one.
    void ExpectCarriedOut() {
        EXPECT_EQ(controller.State(), GetParam().then);
        EXPECT_EQ(window.visible, GetParam().then == TrayState::Shown);
        EXPECT_EQ(shell.icons.size(), GetParam().then == TrayState::InTray ? 1u : 0u);
    }
};

TEST_P(TrayMenuChoices, AMenuTheProgramOpensShowsTheItemsAndItsChoiceIsCarriedOut) {
    PutInTray();
    menu.choice = GetParam().choice;
    controller.Activated(TrayActivation::OpenMenu);

    Log expected{"menu"};
    expected.insert(expected.end(), GetParam().steps.begin(), GetParam().steps.end());
    EXPECT_EQ(log, expected);
    const std::vector<TrayMenuItem> items = controller.MenuItems();
    ASSERT_EQ(menu.shown.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(menu.shown[i].choice, items[i].choice) << i;
    ExpectCarriedOut();
}

// As a notification area that shows the menu by itself reports the choice.
TEST_P(TrayMenuChoices, AChoiceFromAMenuTheTrayShowsIsCarriedOut) {
    // No "menu" entry is expected here, since the choice arrives without the controller opening
    // anything.
    PutInTray();
    controller.MenuChosen(GetParam().choice);
    EXPECT_EQ(log, GetParam().steps);
    ExpectCarriedOut();
}

// The fake window's Close just logs and destroys nothing, so after Quit the state is still InTray
// and the icon stays, as it would if the user answered No.
INSTANTIATE_TEST_SUITE_P(
    Choices, TrayMenuChoices,
    testing::Values(MenuCase{"Restore",
                             TrayMenuChoice::Restore,
                             {"normal", "show", "delete"},
                             TrayState::Shown},
                    // The quit question is the window's, asked with the
                    // window still in the tray; No leaves everything there.
                    MenuCase{"Quit", TrayMenuChoice::Quit, {"close"}, TrayState::InTray},
                    MenuCase{"Nothing", TrayMenuChoice::None, {}, TrayState::InTray}),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST_F(TrayControllerTest, WithoutAMenuOfTheProgramsOwnAskingForOneDoesNothing) {
    TrayController menuless{tray, window, settings, {0x40, 0x50, "Zelvaro", 512}, timer, nullptr};
    // Both controllers share the window, the tray and the timer. Redirecting the event keeps the
    // fixture's own controller out of the minimise, which would otherwise try to add an icon as
    // well. The callback refers to a local, so the window must not raise it after this test's body
    // ends.
    window.onResize = [&menuless] { menuless.Resize(); };
    window.UserSets(true);
    ASSERT_EQ(menuless.State(), TrayState::InTray);
    log.clear();
    menuless.Activated(TrayActivation::OpenMenu);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(menuless.State(), TrayState::InTray);
    menuless.WindowDestroyed();
}

TEST_F(TrayControllerTest, TheMenuOpensOnceAndARestoreWhileItIsOpenIsNotDoneTwice) {
    PutInTray();
    menu.choice = TrayMenuChoice::Restore;
    // The nested OpenMenu must be turned away before it reaches Show: the fake would run this
    // function again from there and recurse without end. The nested Activate and the Restore
    // choice both ask for a restore, yet the log may hold one.
    menu.whileOpen = [this] {
        controller.Activated(TrayActivation::OpenMenu);
        controller.Activated(TrayActivation::Activate);
    };
    controller.Activated(TrayActivation::OpenMenu);
    EXPECT_EQ(log, (Log{"menu", "normal", "show", "delete"}));
    EXPECT_EQ(controller.State(), TrayState::Shown);
}

TEST_F(TrayControllerTest, AShowRequestBringsTheWindowBackFromTheTrayAndInFront) {
    PutInTray();
    controller.ShowRequested();
    EXPECT_EQ(log, (Log{"normal", "show", "delete", "front"}));
    EXPECT_EQ(controller.State(), TrayState::Shown);
    EXPECT_TRUE(shell.icons.empty());
}

TEST_F(TrayControllerTest, AShowRequestWhileShownOnlyBringsTheWindowInFront) {
    controller.ShowRequested();
    EXPECT_EQ(log, (Log{"front"}));
    EXPECT_TRUE(shell.calls.empty());
}

// With no notification area the window was never hidden, just minimised, so this request has to
// undo the minimise and also stop the pending retries.
TEST_F(TrayControllerTest, AShowRequestWhileLeftOnTheTaskbarRestoresIt) {
    shell.present = false;
    window.UserSets(true);
    ASSERT_EQ(controller.State(), TrayState::Waiting);
    log.clear();
    controller.ShowRequested();
    EXPECT_EQ(controller.State(), TrayState::Shown);
    EXPECT_FALSE(window.minimised);
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(log.back(), "front");
}

// While shown, the new icon is merely remembered, and the next add carries it. In the tray it is
// sent at once as a change to the existing icon, with no second add.
TEST_F(TrayControllerTest, ANewIconReachesTheIconInTheTrayAndTheNextAdd) {
    controller.IconChanged(0x60);
    EXPECT_TRUE(shell.calls.empty()) << "no icon to change while shown";
    PutInTray();
    EXPECT_EQ(shell.calls.back().data.icon, 0x60u);

    controller.IconChanged(0x70);
    EXPECT_EQ(shell.calls.back().operation, test::TrayOperation::Change);
    EXPECT_EQ(shell.calls.back().data.icon, 0x70u);
    ExpectInTray();
}

TEST_F(TrayControllerTest, MinimisingAgainAfterARestoreAddsTheIconAgain) {
    PutInTray();
    controller.Activated(TrayActivation::Activate);
    log.clear();

    window.UserSets(true);
    EXPECT_EQ(log, (Log{"add", "hide", "backup"}));
    ExpectInTray();
}

// The first attempt comes with the minimise, and kTrayAddRetries more come from the timer, so the
// shell gets one add more than that constant. The settings copy belongs to the minimise itself: it
// happens although the add failed, and the retries do not repeat it.
TEST_F(TrayControllerTest, AnAddThatKeepsFailingIsRetriedThenTheWindowStaysOnTheTaskbar) {
    shell.present = false;
    window.UserSets(true);

    // The shell is asked whether the icon is there after all.
    EXPECT_EQ(log, (Log{"add", "modify", "backup"}));
    EXPECT_EQ(controller.State(), TrayState::Waiting);
    EXPECT_TRUE(window.visible);
    EXPECT_TRUE(window.minimised);
    EXPECT_TRUE(timer.running);
    EXPECT_EQ(timer.interval, kTrayAddRetryMs);
    for (int i = 0; i < kTrayAddRetries; ++i) {
        SCOPED_TRACE(i);
        // Checked before each tick, so the timer must keep running up to the last retry and stop
        // only after that one has failed.
        ASSERT_TRUE(timer.running);
        log.clear();
        controller.RetryTick();
        EXPECT_EQ(log, (Log{"add", "modify"}));
    }
    EXPECT_FALSE(timer.running);
    EXPECT_EQ(controller.State(), TrayState::OnTaskbar);
    EXPECT_TRUE(window.visible);
    EXPECT_TRUE(window.minimised);

    // The taskbar button is then the way back, and a later minimise tries again.
    log.clear();
    window.UserSets(false);
    EXPECT_EQ(controller.State(), TrayState::Shown);
    shell.present = true;
    window.UserSets(true);
    ExpectInTray();
}

// The late add returns false but leaves the icon in the host, so the "modify" that follows finds
// it and the minimise carries on as if the add had succeeded. Without that question the window
// would stay on the taskbar with a stray icon beside it.
TEST_F(TrayControllerTest, AnAddReportedFailedWhoseIconIsThereHidesTheWindow) {
    shell.lateAdds = 1;
    window.UserSets(true);

    EXPECT_EQ(log, (Log{"add", "modify", "hide", "backup"}));
    ExpectInTray();
    EXPECT_FALSE(timer.running);
    log.clear();
    controller.Activated(TrayActivation::Activate);
    EXPECT_EQ(log, (Log{"normal", "show", "delete"}));
    EXPECT_TRUE(shell.icons.empty());
}

// The delete is logged even though the absent shell refuses it: the fake records a call before it
// answers.
TEST_F(TrayControllerTest, RestoringFromTheTaskbarWhileWaitingStopsTheRetries) {
    shell.present = false;
    window.UserSets(true);
    log.clear();

    window.UserSets(false);
    EXPECT_EQ(controller.State(), TrayState::Shown);
    EXPECT_FALSE(timer.running);
    // Whatever an unanswered add left behind goes with the restore.
    EXPECT_EQ(log, (Log{"delete"}));
}

// Zero ticks leave the controller in Waiting with the timer running; kTrayAddRetries ticks use up
// the retries and leave it in OnTaskbar with the timer stopped.
struct LateIconCase {
    const char* name;
    int retriesBeforeTheIconShows; // ticks of the retry timer while the shell is busy
    TrayState believed;
    friend void PrintTo(const LateIconCase& c, std::ostream* os) { *os << c.name; }
};

class TrayLateIcon : public TrayControllerTest, public testing::WithParamInterface<LateIconCase> {
protected:
    // A busy shell: every add reports failure, and the icon appears at last
    // though the program no longer believes it is there.
    void MinimiseIntoABusyShell() {
        shell.present = false;
        window.UserSets(true);
        for (int i = 0; i < GetParam().retriesBeforeTheIconShows; ++i)
            controller.RetryTick();
        ASSERT_EQ(controller.State(), GetParam().believed);
        shell.present = true;
        // Put in directly rather than through lateAdds, because the controller's "modify" after a
        // late add would find the icon and hide the window. The key is the fixture's window handle
        // and the tray's icon number, so the later delete matches it.
        shell.icons.insert({0x40, kTrayIconId});
        log.clear();
    }
};

TEST_P(TrayLateIcon, ALeftDoubleClickRestoresTheWindowAndRemovesTheIcon) {
    MinimiseIntoABusyShell();
    controller.Activated(TrayActivation::Activate);

    // The window raises its resize event at "normal". Had the controller taken that for a restore
    // by the user, the delete would come before "show"; its place at the end shows that the nested
    // event is ignored.
    EXPECT_EQ(log, (Log{"normal", "show", "delete"}));
    EXPECT_EQ(controller.State(), TrayState::Shown);
    EXPECT_TRUE(window.visible);
    EXPECT_FALSE(window.minimised);
    EXPECT_TRUE(shell.icons.empty());
    EXPECT_FALSE(timer.running);
}

// The controller must send the delete even though it believes no icon is there; otherwise the late
// icon would outlive its window.
TEST_P(TrayLateIcon, QuittingRemovesTheIcon) {
    MinimiseIntoABusyShell();
    controller.WindowDestroyed();

    EXPECT_EQ(log, (Log{"delete"}));
    EXPECT_TRUE(shell.icons.empty());
    EXPECT_FALSE(timer.running);
}

INSTANTIATE_TEST_SUITE_P(
    States, TrayLateIcon,
    testing::Values(LateIconCase{"Waiting", 0, TrayState::Waiting},
                    LateIconCase{"OnTaskbar", kTrayAddRetries, TrayState::OnTaskbar}),
    [](const testing::TestParamInfo<LateIconCase>& info) { return std::string(info.param.name); });

// One row for each way a notification area can come back, with the steps that must follow.
struct RebuildCase {
    const char* name;
    bool keepsIcon; // the rebuilt area docks the old icon by itself
    Log steps;
    friend void PrintTo(const RebuildCase& c, std::ostream* os) { *os << c.name; }
};

class TrayRebuilt : public TrayControllerTest, public testing::WithParamInterface<RebuildCase> {};

// An emptied area accepts the add, and that is all. An area that kept the icon refuses a second
// one, so the "modify" has to confirm that the icon is there before the window may stay hidden.
// Neither case hides the window again or copies the settings again.
TEST_P(TrayRebuilt, EndsWithExactlyOneIconAndTheWindowHidden) {
    PutInTray();
    if (!GetParam().keepsIcon) shell.Restart();

    controller.TaskbarCreated();

    EXPECT_EQ(log, GetParam().steps);
    ExpectInTray();
    // The icon still brings the window back.
    controller.Activated(TrayActivation::Activate);
    EXPECT_TRUE(window.visible);
    EXPECT_TRUE(shell.icons.empty());
}

INSTANTIATE_TEST_SUITE_P(Shells, TrayRebuilt,
                         testing::Values(RebuildCase{"Emptied", false, {"add"}},
                                         RebuildCase{"KeptTheIcon", true, {"add", "modify"}}),
                         [](const testing::TestParamInfo<RebuildCase>& info) {
                             return std::string(info.param.name);
                         });

// The window is already hidden here, so without an icon it would be out of reach. It returns
// minimised, not restored, and the state goes to OnTaskbar rather than Waiting.
TEST_F(TrayControllerTest, RebuiltAreaThatTakesNoIconBringsTheWindowBackToTheTaskbar) {
    PutInTray();
    shell.Restart();
    shell.present = false;

    controller.TaskbarCreated();

    EXPECT_EQ(controller.State(), TrayState::OnTaskbar);
    EXPECT_TRUE(window.visible);
    EXPECT_TRUE(window.minimised);
}

// The next retry or the rebuilt notification area, whichever comes first.
TEST_F(TrayControllerTest, AShellThatComesBackFinishesTheRefusedMinimise) {
    const std::pair<const char*, std::function<void()>> comebacks[] = {
        {"retry", [this] { controller.RetryTick(); }},
        {"rebuilt area", [this] { controller.TaskbarCreated(); }},
    };
    for (const auto& [label, comeBack] : comebacks) {
        SCOPED_TRACE(label);
        shell.present = false;
        window.UserSets(true);
        ASSERT_EQ(controller.State(), TrayState::Waiting);
        shell.present = true;
        log.clear();

        comeBack();

        // No "backup" appears, because the settings were copied when the window was first
        // minimised; finishing the minimise later adds the icon and hides the window, no more.
        EXPECT_EQ(log, (Log{"add", "hide"}));
        ExpectInTray();
        EXPECT_FALSE(timer.running);
        // Takes the window back to the shown state and removes the icon, so the second round
        // starts as the first did.
        controller.Activated(TrayActivation::Activate);
    }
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

// In the shown state no add is outstanding, so there is nothing to remove; this is the counterpart
// of the states above, where a delete is sent even without a confirmed icon.
TEST_F(TrayControllerTest, DestroyingTheShownWindowAsksTheShellNothing) {
    controller.WindowDestroyed();
    EXPECT_TRUE(shell.calls.empty());
}

} // namespace
} // namespace zelvaro
