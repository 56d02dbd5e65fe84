// The finer timer resolution is held exactly while at least one of the four
// timers runs: one request however many run, given back when the last one
// stops, at quit and at the end of the session.
#include "unit/support/case_name.h"
#include "unit/window/main_window_world.h"

#include <gtest/gtest.h>

#include <memory>

namespace zelvaro::test {
namespace {

class TimerResolutionTest : public MainWindowTest {
protected:
    void ExpectHeld(bool held) {
        EXPECT_EQ(platform.fineRequests - platform.fineReleases, held ? 1 : 0);
        EXPECT_GE(platform.fineRequests, platform.fineReleases);
    }
};

struct StartCase {
    const char* name;
    const char* stored[4]; // CHK0..CHK3 as the settings file holds them
    bool held;
};

class TimerResolutionAtStart : public TimerResolutionTest,
                               public ::testing::WithParamInterface<StartCase> {};

TEST_P(TimerResolutionAtStart, OneRequestExactlyWhenARestoredBoxRunsItsTimer) {
    for (int i = 0; i < 4; ++i)
        settings.stored["CHK" + std::to_string(i)] = GetParam().stored[i];
    ASSERT_TRUE(window.Load());
    EXPECT_EQ(platform.fineRequests, GetParam().held ? 1 : 0);
    EXPECT_EQ(platform.fineReleases, 0);
}

INSTANTIATE_TEST_SUITE_P(Stored, TimerResolutionAtStart,
                         ::testing::Values(StartCase{"NoneSelected", {"0", "0", "0", "0"}, false},
                                           StartCase{"OnlyGreyed", {"2", "2", "2", "2"}, false},
                                           StartCase{"AcceleratorOnly", {"1", "0", "0", "0"}, true},
                                           StartCase{"AutoClickOnly", {"0", "0", "0", "1"}, true},
                                           StartCase{"AllFour", {"1", "1", "1", "1"}, true}),
                         CaseName);

TEST_F(TimerResolutionTest, NoRequestWhenAnotherInstanceRuns) {
    settings.stored["CHK1"] = "1";
    platform.anotherInstance = true;
    EXPECT_FALSE(window.Load());
    window.Unload();
    EXPECT_EQ(platform.fineRequests, 0);
    EXPECT_EQ(platform.fineReleases, 0);
}

// Each option on its own: selecting runs its timer and asks once, clearing
// gives the request back; greying a selected box stops its timer too.
TEST_F(TimerResolutionTest, EachBoxOnAndOffAsksAndGivesBackOnce) {
    Start();
    for (std::size_t i = 0; i < window.chkEnable.size(); ++i) {
        SCOPED_TRACE(i);
        platform.fineRequests = platform.fineReleases = 0;
        window.chkEnable[i].UserClick();
        EXPECT_EQ(platform.fineRequests, 1);
        EXPECT_EQ(platform.fineReleases, 0);
        window.chkEnable[i].UserClick();
        EXPECT_EQ(platform.fineRequests, 1);
        EXPECT_EQ(platform.fineReleases, 1);
        window.chkEnable[i].SetValue(1);
        window.chkEnable[i].SetValue(2);
        EXPECT_EQ(platform.fineRequests, 2);
        EXPECT_EQ(platform.fineReleases, 2);
        window.chkEnable[i].SetValue(0);
        EXPECT_EQ(platform.fineReleases, 2);
    }
}

// The percentage selects and clears the accelerator's box on its own.
TEST_F(TimerResolutionTest, ThePercentageRunsTheAcceleratorAndSoTheRequest) {
    Start();
    window.ScrACC.SetValue(30);
    ExpectHeld(true);
    window.ScrACC.SetValue(45);
    EXPECT_EQ(platform.fineRequests, 1);
    window.ScrACC.SetValue(0);
    ExpectHeld(false);
    EXPECT_EQ(platform.fineReleases, 1);
}

TEST_F(TimerResolutionTest, OneRequestHoweverManyTimersRun) {
    Start();
    for (CheckBox& box : window.chkEnable)
        box.SetValue(1);
    EXPECT_EQ(platform.fineRequests, 1);
    // Stopping all but the last keeps the one request.
    for (std::size_t i = 0; i + 1 < window.chkEnable.size(); ++i) {
        window.chkEnable[i].SetValue(0);
        ExpectHeld(true);
    }
    EXPECT_EQ(platform.fineReleases, 0);
    window.chkEnable[3].SetValue(0);
    EXPECT_EQ(platform.fineRequests, 1);
    EXPECT_EQ(platform.fineReleases, 1);
}

struct EndCase {
    const char* name;
    MessageAnswer answer;
    bool ends;
};

class TimerResolutionAtTheEnd : public TimerResolutionTest,
                                public ::testing::WithParamInterface<EndCase> {};

// Closing and the end of the session both ask the quit question; the window
// unloads only after Yes, and the request goes with it, once.
TEST_P(TimerResolutionAtTheEnd, GivenBackWhenTheWindowUnloads) {
    Start();
    window.chkEnable[0].SetValue(1);
    window.chkEnable[3].SetValue(1);
    platform.answer = GetParam().answer;
    int16_t cancel = 0;
    window.QueryUnload(cancel);
    ASSERT_EQ(cancel == 0, GetParam().ends);
    ExpectHeld(true);
    if (GetParam().ends) {
        window.Unload();
        ExpectHeld(false);
        window.Unload();
    }
    EXPECT_EQ(platform.fineRequests, 1);
    EXPECT_EQ(platform.fineReleases, GetParam().ends ? 1 : 0);
    EXPECT_EQ(window.TimZOR[0].Enabled(), !GetParam().ends);
    EXPECT_EQ(window.TimZOR[3].Enabled(), !GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Answers, TimerResolutionAtTheEnd,
                         ::testing::Values(EndCase{"Yes", MessageAnswer::Yes, true},
                                           EndCase{"No", MessageAnswer::No, false}),
                         CaseName);

TEST_F(TimerResolutionTest, UnloadWithNoTimerRunningGivesNothingBack) {
    Start();
    window.Unload();
    EXPECT_EQ(platform.fineRequests, 0);
    EXPECT_EQ(platform.fineReleases, 0);
}

// A window that goes away without its unload (the program is torn down)
// still gives the request back.
TEST_F(TimerResolutionTest, AWindowDestroyedWhileATimerRunsGivesItBack) {
    {
        MainWindow other{platform, settings, tb, enginePlatform};
        ASSERT_TRUE(other.Load());
        other.chkEnable[2].SetValue(1);
        ExpectHeld(true);
    }
    ExpectHeld(false);
    EXPECT_EQ(platform.fineReleases, 1);
}

} // namespace
} // namespace zelvaro::test
