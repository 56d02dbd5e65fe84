#include "engine/engine.h"

#include "support/numeric_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zelvaro {

namespace {

constexpr int16_t kAutoClickTrue = -1;
constexpr uint32_t kDwellPause = 2;
constexpr uint32_t kAutoClickPause = 5;

// The two pauses of an auto-click tick: 5 ms each, unless the interval is
// so short that they would take half of it or more; a tick that outlasts
// its interval would lose every other one.
uint32_t AutoClickPause(int32_t interval) {
    return static_cast<uint32_t>(std::clamp<int32_t>(interval / 5, 1, kAutoClickPause));
}
constexpr uint32_t kLeavePause = 200;

// x - last as a signed 32-bit difference; wraps instead of overflowing for
// positions no screen has.
int32_t Difference(int32_t x, int32_t last) {
    return static_cast<int32_t>(static_cast<uint32_t>(x) - static_cast<uint32_t>(last));
}

// The pushed coordinate: the sum is exact in double, then rounded halves to
// even. A sum beyond the signed 32-bit range is held at its edge, and one
// that is no number leaves the coordinate where it was read.
int32_t Pushed(int32_t v, float d, float factor) {
    const double sum = RoundHalfEven(static_cast<double>(v) +
                                     static_cast<double>(d) * static_cast<double>(factor));
    if (std::isnan(sum)) {
        return v;
    }
    if (sum >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (sum <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(sum);
}

// Whether (x, y) lies within radius pixels of the point on each axis.
bool Within(Point point, int32_t x, int32_t y, int32_t radius) {
    return std::llabs(int64_t{x} - point.x) <= radius && std::llabs(int64_t{y} - point.y) <= radius;
}

} // namespace

void MouseEngine::Timer(int16_t index) {
    // The window answers its messages during the wait after a dwell click,
    // but to the channels the wait is still one tick that has not ended: the
    // ticks that come meanwhile are held back.
    if (waiting_) {
        return;
    }
    int32_t x = 0;
    int32_t y = 0;
    const bool read = ReadCursor(x, y);
    if (resumed_) {
        // The first position after sleep is no movement of the hand.
        resumed_ = false;
        index = 2;
    }
    switch (index) {
    case 0:
        // A failed read is no position to push from; the 0,0 it stores keeps
        // the next tick from pushing as well.
        if (read) {
            Accelerate(x, y);
        }
        break;
    case 1:
        // Nor is it a move or a still tick for the dwell count.
        if (read) {
            Dwell(x, y);
        }
        break;
    case 3:
        AutoClick();
        break;
    default:
        // Channel 2 has no work of its own; it only shares the position.
        break;
    }
    LastX = x;
    LastY = y;
}

bool MouseEngine::ReadCursor(int32_t& x, int32_t& y) {
    const bool read = platform_.GetCursorPos(CursorPT);
    x = CursorPT.x;
    y = CursorPT.y;
    return read;
}

void MouseEngine::Accelerate(int32_t x, int32_t y) {
    if (LastX == 0 || LastY == 0) {
        return;
    }
    const float factor = params_.ACC();
    if (!(factor > 0.0f)) {
        return;
    }
    const float dx = static_cast<float>(Difference(x, LastX));
    const float dy = static_cast<float>(Difference(y, LastY));
    if (!(dx > 5.0f || dy > 5.0f)) {
        return;
    }
    platform_.SetCursorPos(Pushed(x, dx, factor), Pushed(y, dy, factor));
}

void MouseEngine::Dwell(int32_t& x, int32_t& y) {
    // A delay text with no 32-bit number behaves like a delay of 0: nothing
    // is counted and StillTime keeps its value.
    const std::optional<int32_t> delay = params_.ACC2();
    if (!delay || *delay <= 0) {
        Report(std::nullopt);
        return;
    }
    const int32_t radius = std::max(params_.DwellRadius(), 0);
    if (!Resting(x, y, radius)) {
        StillTime = 0;
        restStart_ = {x, y};
        Report(std::nullopt);
        return;
    }
    // StillTime stops at the largest 32-bit value instead of wrapping, and a
    // count that had to stop there never clicks.
    const int64_t grown = static_cast<int64_t>(StillTime) + params_.DwellInterval();
    if (grown > std::numeric_limits<int32_t>::max()) {
        StillTime = std::numeric_limits<int32_t>::max();
        Report(std::nullopt);
        return;
    }
    StillTime = grown < 0 ? 0 : static_cast<int32_t>(grown);
    // A rest past its delay, or one a pause keeps from clicking, counts
    // towards nothing.
    const bool clicks = !clickType_.Paused() || params_.OnClickBar({x, y});
    if (StillTime > *delay || !clicks) {
        Report(std::nullopt);
    } else {
        Report(static_cast<float>(static_cast<double>(StillTime) / *delay));
    }
    if (StillTime != *delay) {
        return;
    }

    // A paused dwell lets the count run on past the delay, so the same rest
    // never clicks later on.
    if (!SendDwellClick(x, y)) {
        return;
    }
    platform_.PumpMessages();

    // The click is made: the count is over while the pointer stays.
    Report(std::nullopt);
    WaitUntilLeft(x, y, radius);
    StillTime = 0;
    restStart_ = {x, y};
}

void MouseEngine::Report(std::optional<float> share) {
    if (share == reported_) {
        return;
    }
    reported_ = share;
    if (observer_ != nullptr) {
        observer_->RestProgress(share);
    }
}

// Without a radius any move since the previous tick of any channel ends the
// rest; with one, only a move beyond it from where the rest began.
bool MouseEngine::Resting(int32_t x, int32_t y, int32_t radius) const {
    if (radius == 0) {
        return x == LastX && y == LastY;
    }
    return Within(restStart_, x, y, radius);
}

bool MouseEngine::SendDwellClick(int32_t x, int32_t y) {
    const bool doubleBox = params_.DoubleClickValue() != 0;
    switch (clickType_.Take(doubleBox, params_.OnClickBar({x, y}))) {
    case DwellInput::None:
        return false;
    case DwellInput::Single:
        platform_.Click(ButtonAction::PrimaryClick);
        break;
    case DwellInput::Double:
        platform_.Click(ButtonAction::PrimaryClick);
        platform_.Sleep(kDwellPause);
        platform_.Click(ButtonAction::PrimaryClick);
        break;
    case DwellInput::Secondary:
        platform_.Click(ButtonAction::SecondaryClick);
        break;
    case DwellInput::Press:
        platform_.Click(ButtonAction::PrimaryPress);
        break;
    case DwellInput::Release:
        platform_.Click(ButtonAction::PrimaryRelease);
        break;
    }
    return true;
}

void MouseEngine::WaitUntilLeft(int32_t& x, int32_t& y, int32_t radius) {
    // Without a radius the wait ends only when both coordinates differ from
    // LastX and LastY, as ticks nested in the pump may have moved them; with
    // one, when the pointer is beyond it from the click on either axis. A
    // pointer at rest can keep it going for minutes, so the window keeps
    // answering meanwhile, and a window that goes away ends it. A failed
    // read says nothing of where the pointer went, so the wait goes on.
    const Point click{x, y};
    const auto stays = [&] {
        if (radius == 0) {
            return x == LastX || y == LastY;
        }
        return Within(click, x, y, radius);
    };
    waiting_ = true;
    bool goOn = true;
    bool read = true;
    do {
        read = ReadCursor(x, y);
        goOn = platform_.WaitHandlingMessages(kLeavePause);
    } while (goOn && (!read || stays()));
    waiting_ = false;
}

void MouseEngine::ChooseClick(DwellClick type) {
    if (type != DwellClick::Drag) {
        EndDrag();
    }
    clickType_.Choose(type);
}

void MouseEngine::EndDrag() {
    if (!clickType_.Held()) {
        return;
    }
    clickType_.DragEnded();
    platform_.Click(ButtonAction::PrimaryRelease);
}

// The key counts once per press, however long it is held: off turns on in
// the tick that finds a press, with no click; on clicks and then turns off if
// a press came, or once the clicks reach the limit. The click goes out as one
// input, and the tick keeps its two 5 ms pauses around the key query: the
// first leaves the target time to take the click before the tick goes on, the
// second keeps the tick's length, and with it the spacing of the clicks, what
// it was.
void MouseEngine::AutoClick() {
    if (AutoClickOn != 0) {
        const uint32_t pause = AutoClickPause(params_.AutoClickInterval());
        platform_.Click(params_.AutoClickButton());
        platform_.Sleep(pause);
        const int32_t limit = params_.AutoClickLimit();
        if (autoClicks_ < std::numeric_limits<int32_t>::max()) {
            ++autoClicks_;
        }
        // The key is asked all the same, so that a press made during the
        // last click does not turn auto-click straight on again.
        const bool pressed = platform_.KeyPressed(Key::AutoClick);
        if (pressed || (limit > 0 && autoClicks_ >= limit)) {
            AutoClickOn = 0;
        }
        platform_.Sleep(pause);
    } else if (platform_.KeyPressed(Key::AutoClick)) {
        AutoClickOn = kAutoClickTrue;
        autoClicks_ = 0;
    }
    platform_.PumpMessages();
}

} // namespace zelvaro
