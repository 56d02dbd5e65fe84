/*
 * Reads the options from the settings store into memory, answers from there, and writes a changed
 * option back at once. Read replaces the numbers and the key together; before it runs, the object
 * answers with the defaults. Both setters compare with the value in memory, not with the file, and
 * update memory before the store.
 */
#include "window/more_options.h"

#include <algorithm>
#include <cmath>

#include "engine/key_chord.h"
#include "support/numeric_text.h"
#include "support/trim.h"

namespace zelvaro {

namespace {

const std::string kSection = "Settings";

} // namespace

std::optional<int32_t> ReadMoreNumber(std::string_view text, const MoreNumberRow& row) {
    // The program writes plain decimal numbers, whatever the locale.
    const std::optional<double> number = ParseNumber(text, NumberFormat{'.', '\0', false});
    // A NaN fails both range comparisons below and would reach the integer cast, so it is refused
    // here.
    if (!number || std::isnan(*number)) return std::nullopt;
    const double rounded = RoundHalfEven(*number);
    // The range is checked while the number is still a double, because casting one too big for
    // int32_t is undefined. For ACINTERVAL, 5 gives 10 and 70000 gives 60000.
    if (rounded <= row.low) return row.low;
    if (rounded >= row.high) return row.high;
    return static_cast<int32_t>(rounded);
}

std::optional<std::string> CanonicalAutoClickKey(std::string_view text) {
    const std::optional<KeyChord> chord = ReadKeyChord(text);
    if (!chord) return std::nullopt;
    return KeyChordText(*chord);
}

std::string KeyHeldElsewhereLine(std::string_view keyText) {
    return "Another program holds " + std::string(keyText) +
           ": it still turns auto-click on and off, but reaches that program too.";
}

std::string AutoClickCaption(std::string_view keyText) {
    return "Auto-click the mouse left button when " + std::string(keyText) + " is pressed";
}

void MoreOptions::Read(SettingsStore& store) {
    for (std::size_t i = 0; i < kMoreNumbers.size(); ++i) {
        const MoreNumberRow& row = kMoreNumbers[i];
        values_[i] = ReadMoreNumber(store.ReadSetting(std::string(row.key), "", kSection), row);
    }
    const std::optional<std::string> key = CanonicalAutoClickKey(store.ReadSetting(
        std::string(kAutoClickKeyName), std::string(kDefaultAutoClickKey), kSection));
    key_ = key ? *key : std::string(kDefaultAutoClickKey);
}

int32_t MoreOptions::Value(MoreNumber which) const {
    return values_[Index(which)].value_or(kMoreNumbers[Index(which)].fallback);
}

bool MoreOptions::Set(SettingsStore& store, MoreNumber which, int64_t value) {
    const MoreNumberRow& row = kMoreNumbers[Index(which)];
    const auto held = static_cast<int32_t>(std::clamp<int64_t>(value, row.low, row.high));
    // An option with a default counts as already holding it: setting an unset ACINTERVAL to 50
    // writes nothing. The bar's place compares the bare optional, so a first move to 0 is still
    // written.
    const std::optional<int32_t> current =
        row.unsetByDefault ? values_[Index(which)] : std::optional<int32_t>(Value(which));
    if (current == held) return false;
    values_[Index(which)] = held;
    store.WriteSetting(std::string(row.key), std::to_string(held), kSection);
    return true;
}

bool MoreOptions::SetAutoClickKey(SettingsStore& store, const std::string& text) {
    const std::optional<std::string> key = CanonicalAutoClickKey(text);
    // Both sides are in canonical form, so "alt+ctrl+k" matches a held "Ctrl+Alt+K".
    if (!key || *key == key_) return false;
    key_ = *key;
    store.WriteSetting(std::string(kAutoClickKeyName), key_, kSection);
    return true;
}

} // namespace zelvaro
