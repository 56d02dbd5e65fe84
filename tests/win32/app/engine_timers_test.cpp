#include "app/engine_platform_win32.h"
#include "app/timers_win32.h"
#include "win32/app/engine_test_window.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    Timers timers{window.hwnd, [this](int16_t index) {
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
    for (int16_t i = 0; i < Timers::kCount; ++i) {
        for (int16_t j = 0; j < i; ++j) {
            EXPECT_NE(Timers::TimerId(i), Timers::TimerId(j));
        }
    }
}

// Deterministic: the handler is entered by hand, as the dispatch would.
TEST_F(TimersTest, SameIndexIsDroppedInsideItsOwnTickOthersNest) {
    timers.SetEnabled(0, true, 20);
    timers.SetEnabled(3, true, 50);
    body = [this](int16_t index) {
        if (index == 3) {
            EXPECT_TRUE(timers.OnTimer(Timers::TimerId(3)));
            EXPECT_TRUE(timers.OnTimer(Timers::TimerId(0)));
        }
    };
    ASSERT_TRUE(timers.OnTimer(Timers::TimerId(3)));
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(Count(3, 1), 1);
    EXPECT_EQ(Count(0, 2), 1);

    // Once the tick has ended its timer ticks again.
    body = nullptr;
    EXPECT_TRUE(timers.OnTimer(Timers::TimerId(3)));
    EXPECT_EQ(Count(3, 1), 2);
}

TEST_F(TimersTest, DisabledTimersAndForeignIdsDoNotTick) {
    timers.SetEnabled(1, true, 50);
    timers.SetEnabled(1, false, 50);
    EXPECT_FALSE(timers.Enabled(1));
    EXPECT_TRUE(timers.OnTimer(Timers::TimerId(1)));
    EXPECT_FALSE(timers.OnTimer(Timers::TimerId(0) - 1));
    EXPECT_FALSE(timers.OnTimer(Timers::TimerId(3) + 1));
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
        if (id == Timers::TimerId(3) && depth > 0) {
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

} // namespace
} // namespace zelvaro::test
