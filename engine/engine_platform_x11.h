// The mouse engine's platform on an X11 desktop: the pointer read with
// XQueryPointer and moved and clicked through XTest, F10 grabbed on the root
// window while auto-click is offered, and the Qt event loop for waits and
// pumps. NoPointerPlatform stands in where no pointer can be reached.
#pragma once

#include <functional>

#include "engine/engine.h"
#include "engine/key_chord.h"
#include "engine/key_latch.h"

using Display = struct _XDisplay;

namespace zelvaro {

// The Qt event loop's share of the engine's platform.
class QtPumpingPlatform : public EnginePlatform {
public:
    // alive tells whether the window is still there; a wait ends once it is not.
    void SetAlive(std::function<bool()> alive) { alive_ = std::move(alive); }
    void Sleep(uint32_t milliseconds) override;
    bool WaitHandlingMessages(uint32_t milliseconds) override;
    void PumpMessages() override;

private:
    std::function<bool()> alive_;
};

class X11EnginePlatform : public QtPumpingPlatform {
public:
    // Not connected yet: until Connect, no pointer is read and nothing is
    // clicked, as with NoPointerPlatform.
    X11EnginePlatform() = default;
    ~X11EnginePlatform() override;
    X11EnginePlatform(const X11EnginePlatform&) = delete;
    X11EnginePlatform& operator=(const X11EnginePlatform&) = delete;
    // Opens a connection of its own to the display (once); false when none
    // can be opened.
    bool Connect();

    // The auto-click key (F10 until told otherwise). A key offered at the
    // time is let go and the new one taken; the answer is GrabKey's.
    bool SetKey(const KeyChord& chord);
    // Offers the auto-click key or takes it back.
    // While on, the key with its modifiers is grabbed on the root window
    // under every combination of the lock modifiers, so that the program in
    // front does not get it. False when another client holds it: the key is
    // then read instead, on its down-going edge.
    bool GrabKey(bool on);
    // One press of the key from outside (the running copy's socket), taken
    // at the engine's next look at the key; ignored while the key is not
    // offered, so that it cannot start auto-click later, when the box is
    // checked.
    void PressKey() { requested_ = offered_; }
    // The physical button that the pointer mapping makes logical button 1.
    unsigned PrimaryButton() const;

    bool GetCursorPos(Point& point) override;
    void SetCursorPos(int32_t x, int32_t y) override;
    void Click(ButtonAction action) override;
    bool KeyPressed(Key key) override;

private:
    void ReadEvents();
    bool KeyDownNow() const;
    unsigned LockMasks(unsigned* masks) const;
    // The chord's modifiers as X11's state bits.
    unsigned ChordMask() const;

    Display* display_ = nullptr;
    KeyChord chord_;
    unsigned keycode_ = 0;
    bool grabbed_ = false;
    bool offered_ = false;
    bool requested_ = false;
    KeyLatch key_;
};

// No display to reach: the channels read no pointer and click nothing.
class NoPointerPlatform : public QtPumpingPlatform {
public:
    bool GetCursorPos(Point& point) override {
        point = {};
        return false;
    }
    void SetCursorPos(int32_t, int32_t) override {}
    void Click(ButtonAction) override {}
    bool KeyPressed(Key) override { return false; }
};

} // namespace zelvaro
