// The engine on a desktop that only reports relative motion, against the
// same engine on one whose cursor it reads and sets directly: random scripts
// of hand motion, still spells, channels, F10 presses, percentages, delays
// and dwell radii must give the same calls, the same positions and the same
// state.
#include "engine/relative_pointer.h"
#include "unit/engine/screens_world.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zelvaro {
namespace {

// A stretch of the script: for ms milliseconds the hand moves (vx, vy)
// each millisecond (or jumps once at its start), F10 is held or not, and the
// window's options stand as given.
struct Segment {
    int32_t ms = 100;
    int32_t vx = 0;
    int32_t vy = 0;
    Point jump;
    bool f10 = false;
    std::array<bool, 4> channels{};
    int16_t percent = 0;
    std::optional<int32_t> delay = 750;
    int16_t doubleClick = 0;
    int32_t radius = 0;
    // The hand trembles about a point instead: two steps forward, two back.
    bool wander = false;
};

constexpr std::array<uint32_t, 4> kIntervals = {20, 50, 50, 50};

std::string Text(Point p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Time, timers, keys and options, shared by both desktops; the cursor is
// theirs. Every call the engine makes is logged with where the pointer is.
class TimedWorld : public EnginePlatform, public EngineParams {
public:
    explicit TimedWorld(std::vector<Segment> script) : script_(std::move(script)) {
        for (const Segment& s : script_)
            end_ += s.ms;
    }

    std::vector<std::string> log;

    void Run() {
        Apply(true);
        while (now_ < end_) {
            Dispatch();
            Advance(1);
        }
    }
    EngineState Final() const { return engine_.State(); }

    // The desktop's side: the hand moved, the engine reads or sets.
    virtual void Hand(int32_t dx, int32_t dy) = 0;
    virtual Point Read() = 0;
    virtual void Set(int32_t x, int32_t y) = 0;
    // Where the pointer that the user sees stands.
    virtual Point Seen() const = 0;

    bool GetCursorPos(Point& point) override {
        point = Read();
        log.push_back("read " + Text(point) + " seen " + Text(Seen()));
        return true;
    }
    void SetCursorPos(int32_t x, int32_t y) override {
        Set(x, y);
        log.push_back("set " + std::to_string(x) + "," + std::to_string(y) + " seen " +
                      Text(Seen()));
    }
    void Click(ButtonAction) override {
        log.push_back("click seen " + Text(Seen()) + " at " + std::to_string(now_));
    }
    void Sleep(uint32_t milliseconds) override {
        log.push_back("sleep " + std::to_string(milliseconds));
        Advance(milliseconds);
    }
    bool WaitHandlingMessages(uint32_t milliseconds) override {
        log.push_back("wait " + std::to_string(milliseconds));
        for (uint32_t i = 0; i < milliseconds; ++i) {
            Dispatch();
            Advance(1);
        }
        // Past the script's end the window is gone.
        return now_ < end_;
    }
    // Once for each press, however long the key is held.
    bool KeyPressed(Key) override {
        const bool pressed = latched_;
        latched_ = false;
        return pressed;
    }
    void PumpMessages() override {
        log.emplace_back("pump");
        Dispatch();
        Advance(1);
    }

    float ACC() const override { return static_cast<float>(Current().percent / 100.0); }
    std::optional<int32_t> ACC2() const override { return Current().delay; }
    int16_t DoubleClickValue() const override { return Current().doubleClick; }
    int32_t DwellInterval() const override { return 50; }
    int32_t DwellRadius() const override { return Current().radius; }

private:
    const Segment& Current() const { return script_[segment_]; }

    // Each timer whose time has come ticks once, as a timer that fell due
    // while the thread was busy does; one that is running does not tick
    // inside itself.
    void Dispatch() {
        for (int16_t i = 0; i < 4; ++i) {
            if (!Current().channels[i] || running_[i] || now_ < due_[i]) continue;
            due_[i] = now_ + kIntervals[i];
            running_[i] = true;
            log.push_back("tick " + std::to_string(i) + " at " + std::to_string(now_));
            engine_.Timer(i);
            running_[i] = false;
        }
    }

    void Advance(uint32_t milliseconds) {
        for (uint32_t i = 0; i < milliseconds; ++i) {
            ++now_;
            if (now_ >= end_) {
                held_ = false;
                continue;
            }
            if (now_ >= segmentEnd_) Apply(false);
            // Over three milliseconds, so ticks 50 ms apart see it elsewhere.
            const int32_t step = !Current().wander ? 1 : now_ % 3 == 0 ? -2 : 1;
            Hand(Current().vx * step, Current().vy * step);
        }
    }

    // Enters the segment that starts now: its jump, its key, its timers.
    void Apply(bool first) {
        if (!first) ++segment_;
        segmentEnd_ = now_ + Current().ms;
        if (Current().jump.x != 0 || Current().jump.y != 0)
            Hand(Current().jump.x, Current().jump.y);
        if (Current().f10 && !held_) latched_ = true;
        held_ = Current().f10;
        for (int16_t i = 0; i < 4; ++i) {
            if (Current().channels[i] && !enabled_[i]) due_[i] = now_ + kIntervals[i];
            enabled_[i] = Current().channels[i];
        }
    }

    std::vector<Segment> script_;
    MouseEngine engine_{*this, *this};
    int64_t now_ = 0;
    int64_t end_ = 0;
    size_t segment_ = 0;
    int64_t segmentEnd_ = 0;
    bool held_ = false;
    bool latched_ = false;
    std::array<int64_t, 4> due_{};
    std::array<bool, 4> enabled_{};
    std::array<bool, 4> running_{};
};

const std::vector<ScreenRect> kDesk = {
    {0, 0, 1920, 1080}, {1920, 200, 1280, 720}, {-1280, 300, 1280, 1024}};

// The nearest point of the screens, as an absolute cursor is held to them.
Point OnDesk(int64_t x, int64_t y) {
    return test::NearestOnScreens(kDesk, x, y);
}

// Windows and X11: the engine reads and sets the one cursor.
class AbsoluteDesk : public TimedWorld {
public:
    using TimedWorld::TimedWorld;
    void Hand(int32_t dx, int32_t dy) override {
        cursor_ = OnDesk(int64_t{cursor_.x} + dx, int64_t{cursor_.y} + dy);
    }
    Point Read() override { return cursor_; }
    void Set(int32_t x, int32_t y) override { cursor_ = OnDesk(x, y); }
    Point Seen() const override { return cursor_; }

private:
    Point cursor_{960, 540};
};

// Wayland through the kernel: the compositor moves its pointer by the hand's
// motion and by the program's pushes; the program sees only the motion.
class RelativeDesk : public TimedWorld {
public:
    using TimedWorld::TimedWorld;
    std::vector<Point> pushes;

    void Hand(int32_t dx, int32_t dy) override {
        kept_.Move(dx, dy);
        Compositor(dx, dy);
    }
    Point Read() override { return kept_.Position(); }
    void Set(int32_t x, int32_t y) override {
        const Point push = kept_.PushTo(x, y);
        pushes.push_back(push);
        Compositor(push.x, push.y);
    }
    Point Seen() const override { return compositor_; }

private:
    void Compositor(int32_t dx, int32_t dy) {
        compositor_ = OnDesk(int64_t{compositor_.x} + dx, int64_t{compositor_.y} + dy);
    }

    RelativePointer kept_{kDesk, 0};
    Point compositor_{960, 540};
};

std::vector<Segment> RandomScript(uint32_t seed) {
    std::mt19937 random(seed);
    auto pick = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    Segment s;
    s.channels = {pick(0, 1) == 1, pick(0, 1) == 1, pick(0, 3) == 0, pick(0, 1) == 1};
    s.percent = static_cast<int16_t>(pick(0, 50));
    std::vector<Segment> script;
    const int count = pick(8, 30);
    for (int i = 0; i < count; ++i) {
        s.jump = {};
        s.wander = false;
        s.vx = 0;
        s.vy = 0;
        s.f10 = false;
        switch (pick(0, 9)) {
        case 0: // a still spell, long enough for a dwell
            s.ms = pick(40, 1500);
            break;
        case 1: // a flick: one report far to the right or downwards
            s.jump = {pick(-20, 120), pick(-20, 120)};
            s.ms = pick(20, 300);
            break;
        case 2: // a long run into an edge
            s.vx = pick(-40, 40);
            s.vy = pick(-40, 40);
            s.ms = pick(50, 400);
            break;
        case 3: // F10 held as a person holds it
            s.f10 = true;
            s.ms = pick(100, 400);
            break;
        case 4:
            s.channels[pick(0, 3)] ^= true;
            s.ms = pick(1, 200);
            break;
        case 5: {
            const int16_t percents[] = {0, 10, 25, 30, 35, 45, 50};
            s.percent = pick(0, 1) ? percents[pick(0, 6)] : static_cast<int16_t>(pick(0, 50));
            s.ms = pick(1, 200);
            break;
        }
        case 6: {
            const int32_t delays[] = {50, 100, 150, 300, 750, 30, 775, 0, -50};
            s.delay = pick(0, 9) == 0 ? std::nullopt : std::optional<int32_t>(delays[pick(0, 8)]);
            s.doubleClick = static_cast<int16_t>(pick(0, 2) == 0);
            // A radius lets the slow hand below rest while it wanders.
            const int32_t radii[] = {0, 3, 5, 20};
            s.radius = radii[pick(0, 3)];
            s.ms = pick(1, 200);
            break;
        }
        default: // the hand moving slowly, or trembling
            s.vx = pick(-3, 3);
            s.vy = pick(-3, 3);
            s.ms = pick(20, 600);
            s.wander = pick(0, 1) == 1;
            break;
        }
        script.push_back(s);
    }
    // The hand moves off at the end, so a dwell wait left open ends.
    s = script.back();
    s.wander = false;
    s.vx = 1;
    s.vy = 1;
    s.ms = 400;
    script.push_back(s);
    return script;
}

TEST(RelativeEngine, RandomScriptsRunAsOnAnAbsoluteCursor) {
    size_t pushed = 0;
    size_t clicked = 0;
    size_t radiusMattered = 0;
    for (uint32_t seed = 0; seed < 300; ++seed) {
        const std::vector<Segment> script = RandomScript(seed);
        AbsoluteDesk absolute(script);
        RelativeDesk relative(script);
        absolute.Run();
        relative.Run();
        ASSERT_EQ(absolute.log, relative.log) << "seed " << seed;
        const EngineState a = absolute.Final();
        const EngineState r = relative.Final();
        ASSERT_EQ(Text({a.LastX, a.LastY}), Text({r.LastX, r.LastY})) << "seed " << seed;
        ASSERT_EQ(Text(a.CursorPT), Text(r.CursorPT)) << "seed " << seed;
        ASSERT_EQ(a.AutoClickOn, r.AutoClickOn) << "seed " << seed;
        ASSERT_EQ(a.StillTime, r.StillTime) << "seed " << seed;
        pushed += relative.pushes.size();
        std::vector<Segment> still = script;
        for (Segment& s : still)
            s.radius = 0;
        AbsoluteDesk withoutRadius(still);
        withoutRadius.Run();
        radiusMattered += withoutRadius.log != absolute.log;
        for (const std::string& line : relative.log)
            clicked += line.starts_with("click ");
    }
    // The scripts reach what they are meant to compare.
    EXPECT_GT(pushed, 300u);
    EXPECT_GT(clicked, 300u);
    EXPECT_GT(radiusMattered, 30u);
}

// At 50 % a flick of 80 pixels is pushed 40, then 20, 10 and 5 with the hand
// at rest: each push is seen as movement by the next tick.
TEST(RelativeEngine, APushCountsAsMovementAtTheNextTick) {
    Segment rest;
    rest.channels = {true, false, false, false};
    rest.percent = 50;
    rest.ms = 30;
    Segment flick = rest;
    flick.jump = {80, 0};
    flick.ms = 200;
    RelativeDesk desk({rest, flick});
    desk.Run();
    std::vector<std::string> pushes;
    for (Point p : desk.pushes)
        pushes.push_back(Text(p));
    EXPECT_EQ(pushes, (std::vector<std::string>{"40,0", "20,0", "10,0", "5,0"}));
}

} // namespace
} // namespace zelvaro
