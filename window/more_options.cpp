#include "window/more_options.h"

#include <algorithm>
#include <cmath>

#include "support/numeric_text.h"
#include "support/trim.h"

namespace zelvaro {

namespace {

const std::string kSection = "Settings";

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The key itself, upper case: a letter, a digit, or F1 to F24.
std::optional<std::string> KeyName(std::string_view text) {
    if (text.size() == 1) {
        const char c = Upper(text.front());
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return std::string(1, c);
        return std::nullopt;
    }
    if (text.size() < 2 || text.size() > 3 || Upper(text.front()) != 'F' || text[1] < '1' ||
        text[1] > '9')
        return std::nullopt;
    int number = text[1] - '0';
    if (text.size() == 3) {
        if (text[2] < '0' || text[2] > '9') return std::nullopt;
        number = number * 10 + (text[2] - '0');
    }
    if (number > 24) return std::nullopt;
    return "F" + std::to_string(number);
}

} // namespace

std::optional<int32_t> ReadMoreNumber(std::string_view text, const MoreNumberRow& row) {
    // The program writes plain decimal numbers, whatever the locale.
    const std::optional<double> number = ParseNumber(text, NumberFormat{'.', '\0', false});
    if (!number || std::isnan(*number)) return std::nullopt;
    const double rounded = RoundHalfEven(*number);
    if (rounded <= row.low) return row.low;
    if (rounded >= row.high) return row.high;
    return static_cast<int32_t>(rounded);
}

std::optional<std::string> CanonicalAutoClickKey(std::string_view text) {
    constexpr std::array<std::string_view, 3> kModifiers = {"Ctrl", "Alt", "Shift"};
    std::array<bool, 3> held{};
    text = TrimAny(text, " \t\r\n");
    for (;;) {
        const std::size_t plus = text.find('+');
        if (plus == std::string_view::npos) break;
        const std::string_view part = text.substr(0, plus);
        text.remove_prefix(plus + 1);
        bool known = false;
        for (std::size_t m = 0; m < kModifiers.size(); ++m) {
            if (!SameNameIgnoringCase(part, kModifiers[m])) continue;
            if (held[m]) return std::nullopt;
            held[m] = known = true;
        }
        if (!known) return std::nullopt;
    }
    const std::optional<std::string> key = KeyName(text);
    if (!key) return std::nullopt;
    std::string canonical;
    for (std::size_t m = 0; m < kModifiers.size(); ++m)
        if (held[m]) canonical.append(kModifiers[m]).push_back('+');
    return canonical + *key;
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
    const std::optional<int32_t> current =
        row.unsetByDefault ? values_[Index(which)] : std::optional<int32_t>(Value(which));
    if (current == held) return false;
    values_[Index(which)] = held;
    store.WriteSetting(std::string(row.key), std::to_string(held), kSection);
    return true;
}

bool MoreOptions::SetAutoClickKey(SettingsStore& store, const std::string& text) {
    const std::optional<std::string> key = CanonicalAutoClickKey(text);
    if (!key || *key == key_) return false;
    key_ = *key;
    store.WriteSetting(std::string(kAutoClickKeyName), key_, kSection);
    return true;
}

} // namespace zelvaro
