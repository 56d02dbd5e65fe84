// The auto-click key as the platforms hold it: one letter, digit or function
// key with the modifiers that go with it, read from the way the settings
// file writes it ("Ctrl+Alt+K", "Shift+F9", "F10").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvaro {

struct KeyChord {
    enum class Kind : uint8_t { Letter, Digit, Function };
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    Kind kind = Kind::Function;
    // 'A' to 'Z' for a letter, '0' to '9' for a digit, 1 to 24 for F1 to F24.
    int code = 10;

    bool operator==(const KeyChord&) const = default;
};

// The modifier keys down at one moment.
struct HeldModifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// The chord a key's text names (in any case and order, as the settings file
// may hold it); nothing for a text that names no key the auto-click takes.
std::optional<KeyChord> ReadKeyChord(std::string_view text);
// The chord's text as the program writes it and the page shows it.
std::string KeyChordText(const KeyChord& chord);
// Whether the chord is pressed: its key down with exactly its modifiers, so
// that Ctrl+Shift+K is no press of Ctrl+K, and K alone none of either.
bool ChordDown(const KeyChord& chord, bool keyDown, HeldModifiers held);
// The chord as the desktop's shortcut portal names a preferred trigger:
// CTRL, ALT and SHIFT and the key's symbol, joined by '+' ("CTRL+ALT+k").
std::string PortalTrigger(const KeyChord& chord);

} // namespace zelvaro
