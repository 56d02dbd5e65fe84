// The mouse engine: one tick handler shared by the four timers TimZOR(0..3).
// It reaches the platform and the window's values only through the two small
// interfaces below, so it builds and runs without Windows.
#pragma once

#include <cstdint>
#include <optional>

namespace zelvaro {

// A screen position in pixels, as the platform's cursor read fills it.
struct POINT {
    int32_t x = 0;
    int32_t y = 0;
};

// mouse_event flags and the key code the engine uses (the Windows values;
// named apart from the <windows.h> macros).
inline constexpr uint32_t kLeftDown = 0x0002; // MOUSEEVENTF_LEFTDOWN
inline constexpr uint32_t kLeftUp = 0x0004;   // MOUSEEVENTF_LEFTUP
inline constexpr int32_t kKeyF10 = 121;       // VK_F10

// What the engine needs from the platform: cursor, left button, key state,
// sleeping and handling pending window messages.
class EnginePlatform {
public:
    virtual ~EnginePlatform() = default;
    virtual void GetCursorPos(POINT& point) = 0;
    virtual void SetCursorPos(int32_t x, int32_t y) = 0;
    virtual void mouse_event(uint32_t flags, uint32_t dx, uint32_t dy, uint32_t data,
                             uintptr_t extra) = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
    virtual int16_t GetAsyncKeyState(int32_t key) = 0;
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
};

// The state the tick handler keeps between ticks, as a test reads it.
struct EngineState {
    int32_t LastX = 0;
    int32_t LastY = 0;
    int16_t AutoClickOn = 0;
    int32_t StillTime = 0;
    POINT CursorPT;
};

// The tick handler of TimZOR(0..3) and the state it shares between channels:
// 0 accelerates, 1 dwell-clicks, 2 only stores the position, 3 auto-clicks.
class MouseEngine {
public:
    MouseEngine(EnginePlatform& platform, const EngineParams& params)
        : platform_(platform), params_(params) {}

    // Runs one tick of the channel selected by the timer's index.
    void Timer(int16_t index);

    EngineState State() const { return {LastX, LastY, AutoClickOn, StillTime, CursorPT}; }

private:
    void Accelerate(int32_t x, int32_t y);
    void DwellClick(int32_t& x, int32_t& y);
    void AutoClick();
    void ReadCursor(int32_t& x, int32_t& y);
    void ClickLeft(uint32_t dx, uint32_t dy, uint32_t data, uint32_t pause);

    EnginePlatform& platform_;
    const EngineParams& params_;

    int32_t LastX = 0;
    int32_t LastY = 0;
    int16_t AutoClickOn = 0;
    int32_t StillTime = 0;
    POINT CursorPT;
};

} // namespace zelvaro
