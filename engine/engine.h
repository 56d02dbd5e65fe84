// The mouse engine: one tick handler shared by the four timers TimZOR(0..3).
// It reaches the platform and the window's values only through the two small
// interfaces below, so it builds and runs without Windows.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/dwell_click_type.h"

namespace zelvaro {

// A screen position in pixels, as the platform's cursor read fills it.
struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

// What a synthesised button input does. The primary button is the one the
// user clicks with: the physical left one, or the right one on a mouse set
// up for the left hand; the secondary button is the other one.
enum class ButtonAction {
    // Press and release of the primary button, as one input.
    PrimaryClick,
    // Press and release of the secondary button, as one input.
    SecondaryClick,
    // Press and release of the middle button (the wheel), as one input.
    MiddleClick,
    // The primary button pressed and left down, and released: a drag.
    PrimaryPress,
    PrimaryRelease,
};

// The keys the engine asks about.
enum class Key {
    // The key that turns auto-click on and off (F10 unless the user chose
    // another).
    AutoClick,
};

// What the engine needs from the platform: cursor, primary button, key
// presses, sleeping and handling pending window messages.
class EnginePlatform {
public:
    virtual ~EnginePlatform() = default;
    // False when the cursor could not be read (another desktop has the
    // input: lock screen, UAC prompt, Ctrl+Alt+Del); the point then reads 0,0.
    virtual bool GetCursorPos(Point& point) = 0;
    virtual void SetCursorPos(int32_t x, int32_t y) = 0;
    // The click reaches whatever lies under the cursor; an input the system
    // refuses (another desktop in front) is dropped without a word.
    virtual void Click(ButtonAction action) = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
    // Waits about that long while the window goes on reading and answering
    // its messages. False when the window is gone or the program is asked to
    // end; the caller then stops waiting.
    virtual bool WaitHandlingMessages(uint32_t milliseconds) = 0;
    // True once for each press of the key since the previous query, however
    // long it is held.
    virtual bool KeyPressed(Key key) = 0;
    // Handles the messages pending for the thread; ticks of other timers may
    // run nested inside it.
    virtual void PumpMessages() = 0;
};

// The window's values the engine reads each time it uses them.
class EngineParams {
public:
    virtual ~EngineParams() = default;
    // The acceleration factor: ScrACC's value / 100 in single precision.
    virtual float ACC() const = 0;
    // The dwell delay in milliseconds from txtAC's text; empty when the text
    // holds no number that fits a signed 32-bit integer.
    virtual std::optional<int32_t> ACC2() const = 0;
    // The value of the "Double click" box chkEnable(2).
    virtual int16_t DoubleClickValue() const = 0;
    // The interval of TimZOR(1) in milliseconds.
    virtual int32_t DwellInterval() const = 0;
    // How far, in screen pixels on each axis, the pointer may wander from
    // where a rest began and still rest; 0 is no wander at all.
    virtual int32_t DwellRadius() const { return 0; }
    // Whether the point lies on the click bar, where a dwell always clicks
    // once, even while the dwell is paused. No bar, nothing on it.
    virtual bool OnClickBar(Point) const { return false; }
    // The input each auto-click sends: a click of the primary, secondary or
    // middle button.
    virtual ButtonAction AutoClickButton() const { return ButtonAction::PrimaryClick; }
    // How many clicks auto-click makes before it turns itself off; 0 never.
    virtual int32_t AutoClickLimit() const { return 0; }
    // The interval of TimZOR(3) in milliseconds, before its next tick.
    virtual int32_t AutoClickInterval() const { return 50; }
};

// Told how far the dwell's rest has come, at most once per dwell tick and
// only when it changed: the share of the delay that has passed, above 0 and
// 1 at the click; none while no rest that can click is being counted.
class RestObserver {
public:
    virtual ~RestObserver() = default;
    virtual void RestProgress(std::optional<float> share) = 0;
};

// The state the tick handler keeps between ticks, as a test reads it.
struct EngineState {
    int32_t LastX = 0;
    int32_t LastY = 0;
    int16_t AutoClickOn = 0;
    int32_t StillTime = 0;
    Point CursorPT;
};

// The tick handler of TimZOR(0..3) and the state it shares between channels:
// 0 accelerates, 1 dwell-clicks, 2 only stores the position, 3 auto-clicks.
class MouseEngine {
public:
    MouseEngine(EnginePlatform& platform, const EngineParams& params)
        : platform_(platform), params_(params) {}

    // Runs one tick of the channel selected by the timer's index.
    void Timer(int16_t index);
    // The machine woke from sleep: the cursor may stand anywhere now, so the
    // next tick only reads and stores it.
    void Resumed() { resumed_ = true; }

    // The click bar's choice of the next dwell click's type. A choice other
    // than "Drag" while a drag holds the button releases it first, so the
    // button is never left down.
    void ChooseClick(DwellClick type);
    // Releases the button a drag holds (the dwell click is turned off, or
    // the program ends); nothing when none is held.
    void EndDrag();
    const DwellClickType& ClickType() const { return clickType_; }
    // Who is told of the rest's progress; null for no one.
    void SetRestObserver(RestObserver* observer) { observer_ = observer; }
    // The dwell channel stopped: no rest is counted any more.
    void DwellStopped() { Report(std::nullopt); }

    EngineState State() const { return {LastX, LastY, AutoClickOn, StillTime, CursorPT}; }

private:
    void Accelerate(int32_t x, int32_t y);
    void Dwell(int32_t& x, int32_t& y);
    void AutoClick();
    // False when the read failed; x and y are then 0.
    bool ReadCursor(int32_t& x, int32_t& y);
    bool Resting(int32_t x, int32_t y, int32_t radius) const;
    // False when the dwell is paused and nothing was clicked.
    bool SendDwellClick(int32_t x, int32_t y);
    void WaitUntilLeft(int32_t& x, int32_t& y, int32_t radius);
    // Tells the observer of a progress that differs from the last one told.
    void Report(std::optional<float> share);

    EnginePlatform& platform_;
    const EngineParams& params_;

    // The cursor as the previous tick of any channel left it.
    int32_t LastX = 0;
    int32_t LastY = 0;
    // True (-1) while the auto-click key has auto-click on, else 0.
    int16_t AutoClickOn = 0;
    // The clicks made since the key last turned auto-click on.
    int32_t autoClicks_ = 0;
    // How long the cursor has stood still, in milliseconds.
    int32_t StillTime = 0;
    Point CursorPT;
    // True during the wait after a dwell click, which ticks must not enter.
    bool waiting_ = false;
    // Set on resume from sleep until the next tick has read the cursor.
    bool resumed_ = false;
    // Where the current rest began, for a dwell with a radius.
    Point restStart_;
    DwellClickType clickType_;
    RestObserver* observer_ = nullptr;
    std::optional<float> reported_;
};

} // namespace zelvaro
