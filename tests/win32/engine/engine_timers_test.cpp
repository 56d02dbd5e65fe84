#include "engine/engine_platform_win32.h"
#include "engine/timers_win32.h"
#include "unit/window/main_window_world.h"
#include "win32/engine/engine_test_window.h"
#include "window/main_window_platform_win32.h"

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace zelvaro::test {
namespace {

struct TickRecord {
    int16_t index;
    int depth;
};

class TimersTest : public ::testing::Test {
protected:
    EngineTestWindow window{0, 0, 40, 40, false};
    Win32EnginePlatform platform;
    std::vector<TickRecord> ticks;
    int depth = 0;
    std::function<void(int16_t)> body;
    Win32Timers timers{window.hwnd, [this](int16_t index) {
                           ++depth;
                           ticks.push_back({index, depth});
                           if (body) {
                               body(index);
                           }
                           --depth;
                       }};

    void SetUp() override {
        window.onTimer = [this](WPARAM id) { EXPECT_TRUE(timers.OnTimer(id)); };
    }
    long Count(int16_t index, int atDepth) const {
        return std::count_if(ticks.begin(), ticks.end(), [&](const TickRecord& t) {
            return t.index == index && t.depth == atDepth;
        });
    }
};

TEST_F(TimersTest, IdsPerIndex) {
    for (int16_t i = 0; i < Win32Timers::kCount; ++i) {
        for (int16_t j = 0; j < i; ++j) {
            EXPECT_NE(Win32Timers::TimerId(i), Win32Timers::TimerId(j));
        }
    }
}

// Deterministic: the handler is entered by hand, as the dispatch would.
TEST_F(TimersTest, SameIndexIsDroppedInsideItsOwnTickOthersNest) {
    timers.SetEnabled(0, true, 20);
    timers.SetEnabled(3, true, 50);
    body = [this](int16_t index) {
        if (index == 3) {
            EXPECT_TRUE(timers.OnTimer(Win32Timers::TimerId(3)));
            EXPECT_TRUE(timers.OnTimer(Win32Timers::TimerId(0)));
        }
    };
    ASSERT_TRUE(timers.OnTimer(Win32Timers::TimerId(3)));
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(Count(3, 1), 1);
    EXPECT_EQ(Count(0, 2), 1);

    // Once the tick has ended its timer ticks again.
    body = nullptr;
    EXPECT_TRUE(timers.OnTimer(Win32Timers::TimerId(3)));
    EXPECT_EQ(Count(3, 1), 2);
}

TEST_F(TimersTest, DisabledTimersAndForeignIdsDoNotTick) {
    timers.SetEnabled(1, true, 50);
    timers.SetEnabled(1, false, 50);
    EXPECT_FALSE(timers.Enabled(1));
    EXPECT_TRUE(timers.OnTimer(Win32Timers::TimerId(1)));
    EXPECT_FALSE(timers.OnTimer(Win32Timers::TimerId(0) - 1));
    EXPECT_FALSE(timers.OnTimer(Win32Timers::TimerId(3) + 1));
    timers.SetEnabled(7, true, 50);
    EXPECT_FALSE(timers.Enabled(7));
    EXPECT_TRUE(ticks.empty());
}

// With the real timers: a pump inside channel 3's tick runs channel 0's
// ticks nested, and channel 3's own ticks that fall due meanwhile, which
// the dispatch does hand out, are not run inside it.
TEST_F(TimersTest, PumpInsideATickNestsOtherTimersOnly) {
    int ownDuringTick = 0;
    bool outerDone = false;
    window.onTimer = [&](WPARAM id) {
        if (id == Win32Timers::TimerId(3) && depth > 0) {
            ++ownDuringTick;
        }
        timers.OnTimer(id);
    };
    body = [&](int16_t index) {
        if (index != 3 || outerDone) {
            return;
        }
        for (int i = 0; i < 300 && (Count(0, 2) < 3 || ownDuringTick < 2); ++i) {
            platform.PumpMessages();
            platform.Sleep(5);
        }
        outerDone = true;
    };
    timers.SetEnabled(0, true, 20);
    timers.SetEnabled(3, true, 50);
    for (int i = 0; i < 300 && !outerDone; ++i) {
        platform.PumpMessages();
        platform.Sleep(5);
    }
    timers.SetEnabled(0, false, 20);
    timers.SetEnabled(3, false, 50);

    ASSERT_TRUE(outerDone);
    EXPECT_GE(Count(0, 2), 3);
    EXPECT_GE(ownDuringTick, 2);
    EXPECT_EQ(Count(3, 2), 0);
}

// The system grants the 1 ms request and takes it back; two requests are
// two grants, each given back on its own.
TEST(FineTimerResolution, IsGrantedAndGivenBack) {
    ASSERT_TRUE(BeginFineTimerResolution());
    ASSERT_TRUE(BeginFineTimerResolution());
    EXPECT_TRUE(EndFineTimerResolution());
    EXPECT_TRUE(EndFineTimerResolution());
}

// Stand-ins for timeBeginPeriod and timeEndPeriod that count what the system
// would hold: each granted begin is one request until an end of the same
// period gives it back.
struct CountedResolution {
    static inline std::vector<UINT> begun, ended;
    static inline UINT answer = TIMERR_NOERROR;
    static UINT WINAPI Begin(UINT periodMs) {
        if (answer == TIMERR_NOERROR) begun.push_back(periodMs);
        return answer;
    }
    static UINT WINAPI End(UINT periodMs) {
        ended.push_back(periodMs);
        return TIMERR_NOERROR;
    }
    static void Reset() {
        begun.clear();
        ended.clear();
        answer = TIMERR_NOERROR;
    }
    static long Held() { return static_cast<long>(begun.size()) - static_cast<long>(ended.size()); }
};

// The window's logic on the Windows platform, whose timer resolution goes
// through the counted calls.
class TimerResolutionWin32 : public ::testing::Test {
protected:
    void SetUp() override { CountedResolution::Reset(); }
    void TearDown() override { CountedResolution::Reset(); }

    CallLog log;
    RecordingSettings settings{log};
    Win32WindowPlatform platform{{&CountedResolution::Begin, &CountedResolution::End}};
    FixedWidthMeasurer measurer;
    Tab tb{measurer};
    IdleEnginePlatform engine;
    std::unique_ptr<MainWindow> window =
        std::make_unique<MainWindow>(platform, settings, tb, engine);
};

// One end for every begin, of the same period, whichever boxes start and
// stop the channels, at quit and when the session ends without a quit.
TEST_F(TimerResolutionWin32, EveryBeginIsEndedAcrossTheChannelsAndAtExit) {
    settings.stored["CHK0"] = "1"; // the accelerator runs from the start
    ASSERT_TRUE(window->Load());
    ASSERT_EQ(CountedResolution::begun.size(), 1u);
    EXPECT_EQ(CountedResolution::Held(), 1);

    for (std::size_t i = 1; i < window->chkEnable.size(); ++i) {
        SCOPED_TRACE(i);
        window->chkEnable[i].UserClick(); // a second channel: still one request
        EXPECT_EQ(CountedResolution::Held(), 1);
        window->chkEnable[i].UserClick();
        EXPECT_EQ(CountedResolution::Held(), 1);
    }
    window->chkEnable[0].UserClick(); // the last channel stops
    EXPECT_EQ(CountedResolution::Held(), 0);
    window->chkEnable[2].UserClick();
    window->chkEnable[3].UserClick();
    EXPECT_EQ(CountedResolution::Held(), 1);
    window->Unload(); // quit with two channels running
    EXPECT_EQ(CountedResolution::Held(), 0);
    EXPECT_EQ(CountedResolution::begun.size(), 2u);

    window->chkEnable[1].SetValue(1); // the end of a session, without a quit
    EXPECT_EQ(CountedResolution::Held(), 1);
    window.reset();
    EXPECT_EQ(CountedResolution::Held(), 0);
    EXPECT_EQ(CountedResolution::ended, CountedResolution::begun);
}

// A request the system refused holds nothing, so nothing is given back.
TEST_F(TimerResolutionWin32, ARefusedBeginIsNotEnded) {
    ASSERT_TRUE(window->Load());
    CountedResolution::answer = TIMERR_NOCANDO;
    window->chkEnable[3].UserClick();
    window->chkEnable[3].UserClick();
    window->chkEnable[3].UserClick();
    window.reset();
    EXPECT_TRUE(CountedResolution::begun.empty());
    EXPECT_TRUE(CountedResolution::ended.empty());
}

} // namespace
} // namespace zelvaro::test
