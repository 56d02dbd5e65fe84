// The options of the More page as the settings file keeps them: each read
// at start-up and written only when it changes. A stored value out of its
// range reads as the nearest one in range, an unreadable one as the
// default, and either stays in the file until the user changes the option.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings_store.h"

namespace zelvaro {

// The numeric options, in the order of the table below.
enum class MoreNumber : uint8_t {
    DWELLRADIUS, // pixels at 96 DPI
    DWELLRING,   // 0, 1
    CLICKBAR,    // 0, 1
    CLICKBARX,   // the bar's place; no default number
    CLICKBARY,
    ACINTERVAL, // milliseconds
    ACJITTER,   // percent
    ACBUTTON,   // 0 primary, 1 secondary, 2 middle
    ACLIMIT,    // clicks; 0 never stops
};

struct MoreNumberRow {
    std::string_view key;
    // The value while the file holds none (or none that can be read).
    int32_t fallback;
    int32_t low;
    int32_t high;
    // True for the bar's place: unset, the bar takes its default place.
    bool unsetByDefault;
};

inline constexpr std::array<MoreNumberRow, 9> kMoreNumbers{{
    {"DWELLRADIUS", 0, 0, 50, false},
    {"DWELLRING", 0, 0, 1, false},
    {"CLICKBAR", 0, 0, 1, false},
    {"CLICKBARX", 0, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
     true},
    {"CLICKBARY", 0, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
     true},
    {"ACINTERVAL", 50, 10, 60000, false},
    {"ACJITTER", 0, 0, 50, false},
    {"ACBUTTON", 0, 0, 2, false},
    {"ACLIMIT", 0, 0, 1000000, false},
}};

inline constexpr std::string_view kAutoClickKeyName = "ACKEY";
inline constexpr std::string_view kDefaultAutoClickKey = "F10";

// A stored text as the option reads it: a whole decimal number, rounded to
// the nearest integer (halves to even) and held to the range; nothing when
// the text is no number.
std::optional<int32_t> ReadMoreNumber(std::string_view text, const MoreNumberRow& row);
// A text that names a key the auto-click can take, written the one way the
// program writes it: Ctrl, Alt and Shift, each at most once, in any order
// and case and joined by '+', before one letter, digit or F1 to F24
// ("alt+ctrl+k" is "Ctrl+Alt+K"). Nothing for any other text.
std::optional<std::string> CanonicalAutoClickKey(std::string_view text);

// The one line that says another program holds the key, so it is read from
// the keyboard instead and also reaches the program in front.
std::string KeyHeldElsewhereLine(std::string_view keyText);
// The text of the auto-click box, naming the key that turns it on.
std::string AutoClickCaption(std::string_view keyText);

class MoreOptions {
public:
    // Reads every option from the store; writes nothing.
    void Read(SettingsStore& store);

    int32_t Value(MoreNumber which) const;
    // Nothing while the option holds no value of its own (the bar's place
    // before the bar was first moved).
    std::optional<int32_t> Stored(MoreNumber which) const { return values_[Index(which)]; }
    const std::string& AutoClickKey() const { return key_; }

    // The user changed an option: the value is held to its range and
    // written, unless the option already had it. True when it was written.
    bool Set(SettingsStore& store, MoreNumber which, int64_t value);
    // A text that names no key is refused (false); so is the key the option
    // already has, however it is written.
    bool SetAutoClickKey(SettingsStore& store, const std::string& text);

private:
    static std::size_t Index(MoreNumber which) { return static_cast<std::size_t>(which); }

    std::array<std::optional<int32_t>, kMoreNumbers.size()> values_{};
    std::string key_{kDefaultAutoClickKey};
};

} // namespace zelvaro
