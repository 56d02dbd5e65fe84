// A scripted world for the mouse engine: cursor positions handed out one per
// read, key presses one per query, every platform call recorded as text, and
// a pump that can run code (a nested tick) when the engine pumps.
#pragma once

#include "engine/engine.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zelvaro::test {

class ScriptedWorld : public EnginePlatform, public EngineParams {
public:
    // A position that reads as a failed GetCursorPos (another desktop has
    // the input).
    static constexpr Point kUnreadable{std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::min()};
    // One position per GetCursorPos; a read past the end fails the test.
    std::deque<Point> cursor;
    // One answer per KeyPressed; once used up no press came.
    std::deque<bool> keys;
    std::vector<std::string> calls;
    // Each click and where the cursor was last read when it came.
    std::vector<std::pair<std::string, Point>> clicks;
    std::function<void()> onPump;
    // Runs inside each wait that handles messages; the waits go on while
    // this holds true.
    std::function<void()> onWait;
    bool waitGoesOn = true;

    float factor = 0.0f;
    std::optional<int32_t> delay = 750;
    int16_t doubleClick = 0;
    int32_t interval = 50;
    int32_t radius = 0;
    ButtonAction button = ButtonAction::PrimaryClick;
    int32_t limit = 0;
    int32_t autoInterval = 50;
    // Says which points lie on the click bar; none while it is empty.
    std::function<bool(Point)> onBar;

    // The factor as the window forms it from the scroll bar's percentage.
    void SetPercent(int16_t percent) { factor = static_cast<float>(percent / 100.0); }

    // The recorded calls other than the cursor reads and key queries.
    std::vector<std::string> Actions() const {
        std::vector<std::string> out;
        for (const std::string& c : calls) {
            if (c != "GetCursorPos" && c != "KeyPressed(key)") {
                out.push_back(c);
            }
        }
        return out;
    }

    bool GetCursorPos(Point& point) override {
        calls.emplace_back("GetCursorPos");
        if (cursor.empty()) {
            throw std::runtime_error("the engine read the cursor more often than scripted");
        }
        const Point next = cursor.front();
        cursor.pop_front();
        const bool read = next.x != kUnreadable.x || next.y != kUnreadable.y;
        point = read ? next : Point{};
        lastRead_ = point;
        return read;
    }
    void SetCursorPos(int32_t x, int32_t y) override {
        calls.push_back("SetCursorPos(" + std::to_string(x) + "," + std::to_string(y) + ")");
    }
    void Click(ButtonAction action) override {
        calls.emplace_back(Name(action));
        clicks.emplace_back(Name(action), lastRead_);
    }
    void Sleep(uint32_t milliseconds) override {
        calls.push_back("Sleep(" + std::to_string(milliseconds) + ")");
    }
    bool WaitHandlingMessages(uint32_t milliseconds) override {
        calls.push_back("Wait(" + std::to_string(milliseconds) + ")");
        if (onWait) {
            onWait();
        }
        return waitGoesOn;
    }
    bool KeyPressed(Key key) override {
        calls.push_back(key == Key::AutoClick ? "KeyPressed(key)" : "KeyPressed(?)");
        if (keys.empty()) {
            return false;
        }
        const bool pressed = keys.front();
        keys.pop_front();
        return pressed;
    }
    void PumpMessages() override {
        calls.emplace_back("Pump");
        if (onPump) {
            onPump();
        }
    }

    float ACC() const override { return factor; }
    std::optional<int32_t> ACC2() const override { return delay; }
    int16_t DoubleClickValue() const override { return doubleClick; }
    int32_t DwellInterval() const override { return interval; }
    int32_t DwellRadius() const override { return radius; }
    bool OnClickBar(Point point) const override { return onBar && onBar(point); }
    ButtonAction AutoClickButton() const override { return button; }
    int32_t AutoClickLimit() const override { return limit; }
    int32_t AutoClickInterval() const override { return autoInterval; }

    // The primary click keeps the plain name the older scripts use.
    static std::string Name(ButtonAction action) {
        switch (action) {
        case ButtonAction::PrimaryClick:
            return "Click";
        case ButtonAction::SecondaryClick:
            return "SecondaryClick";
        case ButtonAction::MiddleClick:
            return "MiddleClick";
        case ButtonAction::PrimaryPress:
            return "PrimaryPress";
        case ButtonAction::PrimaryRelease:
            return "PrimaryRelease";
        }
        return "?";
    }

private:
    Point lastRead_;
};

// A world and an engine in it, with helpers to run ticks at given positions.
class EngineTest : public ::testing::Test {
protected:
    ScriptedWorld world;
    MouseEngine engine{world, world};

    void Tick(int16_t index, Point at) {
        world.cursor.push_back(at);
        engine.Timer(index);
    }
    // Stores a position through channel 2, which touches nothing else.
    void Store(Point at) {
        Tick(2, at);
        world.calls.clear();
    }
};

} // namespace zelvaro::test
