// The rest's progress as the engine tells it: a step per dwell tick while a
// rest that can click is counted, full at the click, none once it ends.
#include "unit/engine/engine_world.h"
#include "unit/support/case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zelvaro::test {
namespace {

constexpr Point kSpot{300, 300};
constexpr Point kAway{400, 400};
constexpr Point kBar{900, 10};

struct Recorder : RestObserver {
    void RestProgress(std::optional<float> share) override { seen.push_back(share); }
    std::vector<std::optional<float>> seen;
};

using Steps = std::vector<std::optional<float>>;
constexpr std::optional<float> kNone;

class RestProgressTest : public EngineTest {
protected:
    RestProgressTest() {
        world.delay = 200;
        engine.SetRestObserver(&recorder);
        // After a click the pointer leaves, which ends the wait.
        world.onPump = [this] { world.cursor.push_back(kAway); };
    }
    void Rest(Point at, int ticks) {
        for (int i = 0; i < ticks; ++i)
            Tick(1, at);
    }
    Recorder recorder;
};

TEST_F(RestProgressTest, ARestFillsStepByStepAndEndsAtTheClick) {
    Rest(kSpot, 5);
    EXPECT_EQ(world.Actions(), (std::vector<std::string>{"Click", "Pump", "Wait(200)"}));
    EXPECT_EQ(recorder.seen, (Steps{0.25f, 0.5f, 0.75f, 1.0f, kNone}));
}

TEST_F(RestProgressTest, AMoveEndsTheCountAndANewRestStartsAgain) {
    Rest(kSpot, 3);
    Tick(1, kAway);
    Rest(kAway, 2);
    EXPECT_EQ(recorder.seen, (Steps{0.25f, 0.5f, kNone, 0.25f, 0.5f}));
    EXPECT_TRUE(world.clicks.empty());
}

struct SilentCase {
    const char* name;
    bool pause, onBar, noDelay;
    Steps seen;
};

void PrintTo(const SilentCase& c, std::ostream* os) {
    *os << c.name;
}

class SilentRest : public RestProgressTest, public ::testing::WithParamInterface<SilentCase> {};

// Paused, a rest counts towards no click except on the bar; a delay that
// is no number counts nothing.
TEST_P(SilentRest, OnlyARestThatCanClickIsTold) {
    const SilentCase& c = GetParam();
    if (c.pause) engine.ChooseClick(DwellClick::Pause);
    if (c.onBar) world.onBar = [](Point p) { return p.x == kBar.x && p.y == kBar.y; };
    if (c.noDelay) world.delay = std::nullopt;
    const Point at = c.onBar ? kBar : kSpot;
    Rest(at, 3);
    EXPECT_EQ(recorder.seen, c.seen);
    EXPECT_TRUE(world.clicks.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rests, SilentRest,
    ::testing::Values(SilentCase{"Paused", true, false, false, {}},
                      SilentCase{"PausedOnTheBar", true, true, false, {0.25f, 0.5f}},
                      SilentCase{"OnTheBar", false, true, false, {0.25f, 0.5f}},
                      SilentCase{"NoDelay", false, false, true, {}}),
    CaseName);

TEST_F(RestProgressTest, AStoppedDwellEndsTheCount) {
    Rest(kSpot, 2);
    engine.DwellStopped();
    engine.DwellStopped();
    EXPECT_EQ(recorder.seen, (Steps{0.25f, kNone}));
}

} // namespace
} // namespace zelvaro::test
