// The mouse engine's platform on a Wayland desktop, where no program may
// read or move the pointer: the mice's motion read from the kernel keeps a
// position of its own, the engine's moves go out as relative pushes and its
// clicks as button reports of the program's own uinput device, and F10
// arrives from the desktop's GlobalShortcuts portal or, where there is none,
// as a request from "zelvaro --press-f10", which the user binds to the key
// in the desktop's keyboard settings (keyboards are never read).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_platform_x11.h"
#include "engine/key_latch.h"
#include "engine/relative_pointer.h"

class QSocketNotifier;

namespace zelvaro {

class MiceReader;
class UinputPointer;

// Where the hand's motion comes from: every report waiting, in pixels.
class MotionSource {
public:
    virtual ~MotionSource() = default;
    virtual void Drain(const std::function<void(int32_t dx, int32_t dy)>& motion) = 0;
};

// Where the program's own motion and clicks go.
class PointerSink {
public:
    virtual ~PointerSink() = default;
    virtual void Push(int32_t dx, int32_t dy) = 0;
    virtual void ClickPrimary() = 0;
    virtual void ClickSecondary() = 0;
    virtual void ClickMiddle() = 0;
    // The primary button pressed and held (down), or released: a drag.
    virtual void PressPrimary(bool down) = 0;
};

// libinput merges a button press that follows the button's release within
// about 25 ms into one click (its debouncing of worn switches), so a press
// comes at least this long after the one before it; a double click's two
// stay well inside any desktop's double-click time.
inline constexpr int64_t kUinputClickSpacing = 40;

class EvdevEnginePlatform : public QtPumpingPlatform {
public:
    EvdevEnginePlatform(MotionSource& source, PointerSink& sink, RelativePointer& pointer)
        : source_(source), sink_(sink), pointer_(pointer) {}

    // One press of the auto-click key from outside (the running copy's
    // socket).
    void PressKey() {
        KeyDown();
        KeyUp();
    }
    // The key's press and release as the portal reports them.
    void KeyDown() { key_.Press(); }
    void KeyUp() { key_.Released(); }
    // Takes in the motion waiting, so the kept position follows the hand
    // while no channel runs.
    void Drain();

    bool GetCursorPos(Point& point) override;
    void SetCursorPos(int32_t x, int32_t y) override;
    void Click(ButtonAction action) override;
    bool KeyPressed(Key key) override;

protected:
    // Milliseconds on a clock that only goes forward.
    virtual int64_t Now() const;

private:
    // Waits out what is left of the spacing since the last release.
    void SpaceFromLastClick();
    void Released();

    MotionSource& source_;
    PointerSink& sink_;
    RelativePointer& pointer_;
    KeyLatch key_;
    int64_t lastClick_ = 0;
    bool clicked_ = false;
};

// The kernel's side: the mice reader, the uinput pointer, the kept position
// and the platform on them, with the event loop watching the mice's nodes.
class EvdevBackend {
public:
    EvdevBackend(std::vector<ScreenRect> screens, size_t primary, const char* uinputNode);
    ~EvdevBackend();
    EvdevBackend(const EvdevBackend&) = delete;
    EvdevBackend& operator=(const EvdevBackend&) = delete;

    EvdevEnginePlatform& Platform() { return *platform_; }
    RelativePointer& Pointer() { return pointer_; }
    // What is missing and how to get it, in one line; empty when the mice
    // and the pointer device can be had.
    const std::string& Problem() const { return problem_; }

    // The session went inactive (another user at the seat): every device
    // file is closed, the pointer device destroyed; active again, they are
    // opened anew.
    void SetActive(bool active);

private:
    class Mice;
    class Device;
    void Open();
    void Watch();

    RelativePointer pointer_;
    std::unique_ptr<Mice> mice_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<EvdevEnginePlatform> platform_;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers_;
    std::vector<int> watched_;
    std::string uinputNode_;
    std::string problem_;
};

// The line that says what access is missing: uinput refused, and the mice
// there are but none could be opened. Empty when nothing is missing.
std::string AccessProblem(bool uinputOpen, bool readerStarted, size_t miceOpen,
                          const std::vector<std::string>& miceRefused);

} // namespace zelvaro
