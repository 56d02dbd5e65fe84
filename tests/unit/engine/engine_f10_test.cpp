// F10 as a person presses it, 10 to 400 ms at any moment against the 50 ms
// ticks of auto-click, through the key latch the Windows side uses: fed by
// hotkey messages, or by polls of the key as GetAsyncKeyState reports it.
#include "engine/engine.h"
#include "engine/key_latch.h"
#include "unit/support/case_name.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zelvaro::test {
namespace {

enum class Feed { Hotkey, Poll };

// A world with a millisecond clock that moves with the engine's sleeps and
// with the ticks; the key goes down and up at the times of `presses`.
class TimedWorld : public EnginePlatform, public EngineParams {
public:
    struct Press {
        int64_t down;
        int64_t up;
    };
    static constexpr int64_t kRepeatDelay = 250;
    static constexpr int64_t kRepeatEvery = 33;

    TimedWorld(Feed feed, std::vector<Press> presses) : feed_(feed), presses_(std::move(presses)) {}

    int64_t now = 0;
    std::vector<int64_t> clicks;

    // Moves the clock on; a key going down meanwhile posts a hotkey message
    // and sets the "pressed since" bit. A held key repeats after 250 ms,
    // every 33 ms, and the repeats post hotkey messages too, as under Wine.
    void AdvanceTo(int64_t t) {
        for (const Press& p : presses_) {
            for (int64_t at = p.down; at < p.up; at += at == p.down ? kRepeatDelay : kRepeatEvery) {
                if (at > now && at <= t) {
                    ++posted_;
                    pressedSince_ = true;
                }
            }
        }
        now = t;
    }
    // The thread's messages are handled: hotkey messages reach the latch.
    void Dispatch() {
        for (; posted_ > 0; --posted_) {
            if (feed_ == Feed::Hotkey) latch_.Press();
        }
    }

    bool GetCursorPos(Point& point) override {
        point = {300, 300};
        return true;
    }
    void SetCursorPos(int32_t, int32_t) override {}
    void Click(ButtonAction) override { clicks.push_back(now); }
    void Sleep(uint32_t milliseconds) override { AdvanceTo(now + milliseconds); }
    bool WaitHandlingMessages(uint32_t milliseconds) override {
        Sleep(milliseconds);
        Dispatch();
        return true;
    }
    // As the Windows side asks: polled, the key state feeds the latch; with
    // the hotkey, the poll only tells that the key is up.
    bool KeyPressed(Key) override {
        if (feed_ == Feed::Poll) {
            latch_.Poll(Down(), pressedSince_);
        } else if (!Down()) {
            latch_.Released();
        }
        pressedSince_ = false;
        return latch_.Take();
    }
    void PumpMessages() override { Dispatch(); }

    float ACC() const override { return 0.0f; }
    std::optional<int32_t> ACC2() const override { return 750; }
    int16_t DoubleClickValue() const override { return 0; }
    int32_t DwellInterval() const override { return 50; }

private:
    bool Down() const {
        for (const Press& p : presses_) {
            if (p.down <= now && now < p.up) return true;
        }
        return false;
    }

    Feed feed_;
    std::vector<Press> presses_;
    KeyLatch latch_;
    int posted_ = 0;
    bool pressedSince_ = false;
};

struct PressCase {
    const char* name;
    Feed feed;
    int64_t length;
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class F10Presses : public ::testing::TestWithParam<PressCase> {};

constexpr int kPresses = 40;
constexpr int64_t kTick = 50;
constexpr int64_t kSpacing = 1000;

// Each press toggles exactly once, within the tick that follows it; every
// tick while on clicks once, so a second of auto-click is twenty clicks, and
// none come while off.
TEST_P(F10Presses, EachPressTogglesOnceAndTheClicksFollow) {
    const PressCase& c = GetParam();
    std::mt19937 random(static_cast<unsigned>(c.length) * 7919u + static_cast<unsigned>(c.feed));
    std::uniform_int_distribution<int64_t> phase(0, kTick - 1);
    std::vector<TimedWorld::Press> presses;
    for (int k = 0; k < kPresses; ++k) {
        const int64_t down = 500 + k * kSpacing + phase(random);
        presses.push_back({down, down + c.length});
    }
    TimedWorld world(c.feed, presses);
    MouseEngine engine(world, world);

    std::vector<int64_t> toggles;
    const int64_t end = presses.back().down + kSpacing;
    for (int64_t tick = phase(random); tick < end; tick += kTick) {
        // The main loop handles what came before the tick's own message.
        world.AdvanceTo(tick);
        world.Dispatch();
        const int16_t before = engine.State().AutoClickOn;
        engine.Timer(3);
        if (engine.State().AutoClickOn != before) toggles.push_back(tick);
    }

    ASSERT_EQ(toggles.size(), presses.size());
    for (std::size_t k = 0; k < presses.size(); ++k) {
        // Seen by the tick at or after the press, or by the next one when
        // the press came during a tick.
        EXPECT_GE(toggles[k], presses[k].down - 10) << "press " << k;
        EXPECT_LE(toggles[k], presses[k].down + 2 * kTick) << "press " << k;
    }
    EXPECT_EQ(engine.State().AutoClickOn, 0);
    // Between the tick that turned it on and the one that turned it off
    // (which clicks too) every tick clicked; between off and on none did.
    for (std::size_t k = 0; k + 1 < toggles.size(); ++k) {
        long inSpell = 0;
        for (int64_t t : world.clicks)
            if (t > toggles[k] && t <= toggles[k + 1] + 10) ++inSpell;
        if (k % 2 == 0) {
            EXPECT_GE(inSpell, 19) << "spell " << k;
            EXPECT_LE(inSpell, 21) << "spell " << k;
        } else {
            EXPECT_EQ(inSpell, 0) << "off spell " << k;
        }
    }
}

std::vector<PressCase> Cases() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const char* feed : {"Hotkey", "Poll"})
            for (int ms : {10, 20, 40, 60, 80, 100, 150, 200, 300, 400, 700})
                n.push_back(std::string(feed) + std::to_string(ms) + "ms");
        return n;
    }();
    std::vector<PressCase> cases;
    std::size_t i = 0;
    for (Feed feed : {Feed::Hotkey, Feed::Poll})
        for (int64_t ms : {10, 20, 40, 60, 80, 100, 150, 200, 300, 400, 700})
            cases.push_back({names[i++].c_str(), feed, ms});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Lengths, F10Presses, ::testing::ValuesIn(Cases()), CaseName);

// Polled, the key counts on its way down only: a key held over many polls
// is one press, and a tap that fell between two polls is one too.
TEST(KeyLatch, PolledKeyCountsOnTheDownGoingEdge) {
    KeyLatch latch;
    latch.Poll(true, true);
    EXPECT_TRUE(latch.Take());
    // Held: the repeats set "pressed since" each time.
    latch.Poll(true, true);
    latch.Poll(true, true);
    EXPECT_FALSE(latch.Take());
    latch.Poll(false, false);
    EXPECT_FALSE(latch.Take());
    // Down and up again between two polls.
    latch.Poll(false, true);
    EXPECT_TRUE(latch.Take());
    EXPECT_FALSE(latch.Take());
}

// Reported presses while the key is known to be down are its repeats; once
// a poll has seen it up, the next report is a press again.
TEST(KeyLatch, ReportsWhileHeldAreRepeats) {
    KeyLatch latch;
    latch.Press();
    EXPECT_TRUE(latch.Take());
    latch.Press();
    EXPECT_FALSE(latch.Take());
    latch.Released();
    latch.Press();
    EXPECT_TRUE(latch.Take());
}

// A key held when the latch starts, or a press reported from before, gives
// no press; the next press after it does.
TEST(KeyLatch, ResetForgetsWhatCameBefore) {
    KeyLatch latch;
    latch.Press();
    latch.Reset(true);
    EXPECT_FALSE(latch.Take());
    latch.Poll(true, true);
    EXPECT_FALSE(latch.Take());
    latch.Poll(false, false);
    latch.Poll(true, false);
    EXPECT_TRUE(latch.Take());
}

} // namespace
} // namespace zelvaro::test
