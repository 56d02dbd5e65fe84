/*
 * Converts the auto-click key between its text and a KeyChord, and compares a chord with the keys
 * held. ReadKeyChord depends on CanonicalAutoClickKey for checking and spelling; KeyChordText and
 * PortalTrigger write the chord out again in two spellings. A letter's or digit's code is its
 * character, a function key's code is its number.
 */
#include "app/key_chord.h"

#include "app/more_options.h"

namespace zelvaro {

// "Ctrl+Alt+F12" sets ctrl and alt in two rounds and leaves "F12", whose digits give 1, then 1 *
// 10 + 2 = 12.
std::optional<KeyChord> ReadKeyChord(std::string_view text) {
    const std::optional<std::string> canonical = CanonicalAutoClickKey(text);
    if (!canonical) return std::nullopt;
    KeyChord chord;
    // A view into canonical, which therefore has to stay alive until the end of the method.
    std::string_view rest = *canonical;
    for (;;) {
        const std::size_t plus = rest.find('+');
        if (plus == std::string_view::npos) break;
        const std::string_view part = rest.substr(0, plus);
        chord.ctrl = chord.ctrl || part == "Ctrl";
        chord.alt = chord.alt || part == "Alt";
        chord.shift = chord.shift || part == "Shift";
        rest.remove_prefix(plus + 1);
    }
    // The canonical text is one capital letter, one digit or F1 to F24.
    if (rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z') {
        chord.kind = KeyChord::Kind::Letter;
        chord.code = rest[0];
    } else if (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9') {
        chord.kind = KeyChord::Kind::Digit;
        chord.code = rest[0];
    } else {
        chord.kind = KeyChord::Kind::Function;
        chord.code = 0;
        for (const char c : rest.substr(1))
            chord.code = chord.code * 10 + (c - '0');
    }
    return chord;
}

std::string KeyChordText(const KeyChord& chord) {
    std::string text;
    if (chord.ctrl) text += "Ctrl+";
    if (chord.alt) text += "Alt+";
    if (chord.shift) text += "Shift+";
    if (chord.kind == KeyChord::Kind::Function)
        text += "F" + std::to_string(chord.code);
    else
        text.push_back(static_cast<char>(chord.code));
    return text;
}

// The modifiers must match exactly, not just include the chord's: with Ctrl+A chosen, Ctrl+Shift+A
// does not count.
bool ChordDown(const KeyChord& chord, bool keyDown, HeldModifiers held) {
    return keyDown && held.ctrl == chord.ctrl && held.alt == chord.alt && held.shift == chord.shift;
}

// Differs from KeyChordText in its capital modifiers and small letters: Ctrl+A becomes "CTRL+a",
// as 65 - 'A' + 'a' is 97. Digits and function keys are written alike in both.
std::string PortalTrigger(const KeyChord& chord) {
    std::string text;
    if (chord.ctrl) text += "CTRL+";
    if (chord.alt) text += "ALT+";
    if (chord.shift) text += "SHIFT+";
    if (chord.kind == KeyChord::Kind::Function)
        text += "F" + std::to_string(chord.code);
    else if (chord.kind == KeyChord::Kind::Letter)
        text.push_back(static_cast<char>(chord.code - 'A' + 'a'));
    else
        text.push_back(static_cast<char>(chord.code));
    return text;
}

std::string KeyHeldElsewhereLine(std::string_view keyText) {
    return "Another program holds " + std::string(keyText) +
           ": it still turns auto-click on and off, but reaches that program too.";
}

std::string AutoClickCaption(std::string_view keyText) {
    return "Auto-click the mouse left button when " + std::string(keyText) + " is pressed";
}

} // namespace zelvaro
