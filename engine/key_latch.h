// One key's presses as the engine asks for them: "pressed since the last
// query", once per press however long the key is held. Fed either with one
// event per press (a system hotkey) or with polls of the key's state, where
// only the down-going edge counts as a press.
#pragma once

namespace zelvaro {

class KeyLatch {
public:
    // The key went down, as a hotkey reports it. Where the system reports
    // the repeats of a held key too (Wine ignores MOD_NOREPEAT), a report
    // while the key is known to be down since the previous one is a repeat;
    // polls tell when it has come up.
    void Press();
    // The key is up now; no press is counted from a poll of this kind.
    void Released() { down_ = false; }
    // A poll of the key: down now, and pressed at some time since the
    // previous poll (a tap that fell between two polls). A key that stays
    // down gives no further press, whatever the second flag says.
    void Poll(bool downNow, bool pressedSince);
    // Forgets what came before: nothing is latched and the key counts as
    // down now or not, so a key held at this moment gives no press.
    void Reset(bool downNow);
    // True once when a press came since the previous call.
    bool Take();

private:
    bool latched_ = false;
    bool down_ = false;
};

} // namespace zelvaro
