#include "engine/key_latch.h"

namespace zelvaro {

void KeyLatch::Press() {
    if (!down_) {
        latched_ = true;
    }
    down_ = true;
}

void KeyLatch::Poll(bool downNow, bool pressedSince) {
    // Held down, the key repeats, and the system reports each repeat as a
    // new press; only a key that was up at the previous poll can go down.
    if (!down_ && (downNow || pressedSince)) {
        latched_ = true;
    }
    down_ = downNow;
}

void KeyLatch::Reset(bool downNow) {
    latched_ = false;
    down_ = downNow;
}

bool KeyLatch::Take() {
    const bool pressed = latched_;
    latched_ = false;
    return pressed;
}

} // namespace zelvaro
