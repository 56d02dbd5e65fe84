/*
 * Translates a KeyChord from and to text and compares it with the keys held. ReadKeyChord takes
 * off the modifiers at each '+' and leaves the rest to ReadKey; KeyChordText writes a form that it
 * reads back, and PortalTrigger writes the portal's spelling. The meaning of code depends on kind,
 * a character or a function key's number, so each writer looks at kind first.
 */
#include "engine/key_chord.h"

#include "support/trim.h"

namespace zelvaro {

namespace {

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The key itself: a letter or digit in either case, or F1 to F24.
bool ReadKey(std::string_view text, KeyChord& chord) {
    if (text.size() == 1) {
        const char c = Upper(text.front());
        if (c >= 'A' && c <= 'Z') {
            chord.kind = KeyChord::Kind::Letter;
        } else if (c >= '0' && c <= '9') {
            chord.kind = KeyChord::Kind::Digit;
        } else {
            return false;
        }
        // The character itself is the code, always a capital: "k" is stored as 'K', 75.
        chord.code = c;
        return true;
    }
    // The first digit starts at 1, which refuses "F0" and "F05". "F24" gives 2 * 10 + 4 = 24 and
    // passes; "F25" fails at the limit below.
    if (text.size() < 2 || text.size() > 3 || Upper(text.front()) != 'F' || text[1] < '1' ||
        text[1] > '9')
        return false;
    int number = text[1] - '0';
    if (text.size() == 3) {
        if (text[2] < '0' || text[2] > '9') return false;
        number = number * 10 + (text[2] - '0');
    }
    if (number > 24) return false;
    chord.kind = KeyChord::Kind::Function;
    chord.code = number;
    return true;
}

} // namespace

std::optional<KeyChord> ReadKeyChord(std::string_view text) {
    KeyChord chord;
    bool* const modifiers[] = {&chord.ctrl, &chord.alt, &chord.shift};
    constexpr std::string_view kNames[] = {"Ctrl", "Alt", "Shift"};
    text = TrimAny(text, " \t\r\n");
    // "Ctrl+Alt+k" loses "Ctrl", then "Alt", and leaves "k" for ReadKey. After a trailing '+'
    // nothing is left, and ReadKey refuses the empty text.
    for (;;) {
        const std::size_t plus = text.find('+');
        if (plus == std::string_view::npos) break;
        const std::string_view part = text.substr(0, plus);
        text.remove_prefix(plus + 1);
        bool known = false;
        for (std::size_t m = 0; m < 3; ++m) {
            if (!SameNameIgnoringCase(part, kNames[m])) continue;
            // Each modifier at most once.
            if (*modifiers[m]) return std::nullopt;
            *modifiers[m] = known = true;
        }
        if (!known) return std::nullopt;
    }
    if (!ReadKey(text, chord)) return std::nullopt;
    return chord;
}

// The order is fixed, so equal chords give equal text: "shift+ctrl+k" comes back as
// "Ctrl+Shift+K".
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

bool ChordDown(const KeyChord& chord, bool keyDown, HeldModifiers held) {
    return keyDown && held.ctrl == chord.ctrl && held.alt == chord.alt && held.shift == chord.shift;
}

std::string PortalTrigger(const KeyChord& chord) {
    std::string text;
    if (chord.ctrl) text += "CTRL+";
    if (chord.alt) text += "ALT+";
    if (chord.shift) text += "SHIFT+";
    // Only letters change case here: 'K' (75) goes out as 'k' (107), the symbol of the key without
    // Shift.
    if (chord.kind == KeyChord::Kind::Function)
        text += "F" + std::to_string(chord.code);
    else if (chord.kind == KeyChord::Kind::Letter)
        text.push_back(static_cast<char>(chord.code - 'A' + 'a'));
    else
        text.push_back(static_cast<char>(chord.code));
    return text;
}

} // namespace zelvaro
