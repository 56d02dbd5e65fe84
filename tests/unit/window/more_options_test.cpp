// The More page's options as the settings file holds them: read at start-up
// (out of range as the nearest in range, unreadable as the default), never
// written back by reading, and written when and only when a value changes.
#include "unit/support/case_name.h"
#include "unit/window/main_window_world.h"
#include "window/more_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace zelvaro::test {
namespace {

// Runs the options object against a settings store held in memory, so every expectation is either
// a value the object reports or a call the store recorded. The parameterised tests put at most one
// text in the store, read once and compare the result; the write tests read first and then set
// values one after another, since whether a set writes depends on the value held at that moment.
// The store's list of writes is the proof in both directions: empty after a read, and exactly the
// changed values after sets.
struct ReadCase {
    const char* name;
    MoreNumber option;
    const char* stored; // nullptr: the file holds no such key
    // The expected result; empty means the option must report that it has no value, which is
    // different from reporting 0.
    std::optional<int32_t> value;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// The store keeps a reference to the log, so the log is declared first and destroyed last.
class MoreStore : public ::testing::Test {
protected:
    CallLog log;
    RecordingSettings settings{log};
    MoreOptions more;
};

class MoreRead : public MoreStore, public ::testing::WithParamInterface<ReadCase> {};

constexpr std::optional<int32_t> kUnset;

// Every option reads from its own key and is left as the file says, and
// reading writes nothing.
TEST_P(MoreRead, ReadsTheNearestValueInRangeOrTheDefault) {
    const ReadCase& c = GetParam();
    // The option's enum value is the index into the table, so the table's order must follow the
    // enum.
    const std::string key(kMoreNumbers[static_cast<std::size_t>(c.option)].key);
    // A null text leaves the key out of the map altogether. An empty text is put in, but the store
    // answers it with the caller's default too, so LimitEmpty ends at 0 like a missing key.
    if (c.stored != nullptr) settings.stored[key] = c.stored;
    more.Read(settings);
    // Options without a default are compared through the optional, where an empty result and 0
    // differ; the others always have a number to compare.
    const bool unsetByDefault = kMoreNumbers[static_cast<std::size_t>(c.option)].unsetByDefault;
    if (unsetByDefault) {
        EXPECT_EQ(more.Stored(c.option), c.value);
    } else {
        // Stops a row that expects no value for an option with a default, before the empty
        // optional is dereferenced below.
        ASSERT_TRUE(c.value.has_value());
        EXPECT_EQ(more.Value(c.option), *c.value);
    }
    // A text out of range stays as it is in the file: "75" for the jitter reads as 50, but no "50"
    // is written.
    EXPECT_TRUE(settings.writes.empty());
    // The log entry holds section and key, so this fails if the option is read from another
    // section, under another key or more than once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "read Settings/" + key), 1);
}

// ACINTERVAL shows the two rules apart: "0" is a number below the range and gives the low limit
// 10, while "fast" is no number and gives the default 50. The texts beyond 32 bits must stop at
// the upper limit instead of wrapping: "99999999999" gives 60000 and "1e12" gives 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Keys, MoreRead,
    ::testing::Values(ReadCase{"RadiusMissing", MoreNumber::DWELLRADIUS, nullptr, 0},
                      ReadCase{"RadiusInRange", MoreNumber::DWELLRADIUS, "12", 12},
                      ReadCase{"RadiusAboveItsRange", MoreNumber::DWELLRADIUS, "51", 50},
                      ReadCase{"RadiusBelowItsRange", MoreNumber::DWELLRADIUS, "-3", 0},
                      ReadCase{"RadiusWithBlanks", MoreNumber::DWELLRADIUS, " 7 ", 7},
                      ReadCase{"RadiusHalfToEven", MoreNumber::DWELLRADIUS, "2.5", 2},
                      ReadCase{"RadiusUnreadable", MoreNumber::DWELLRADIUS, "5px", 0},
                      ReadCase{"RadiusInAnotherNotation", MoreNumber::DWELLRADIUS, "1,5", 0},
                      ReadCase{"RingOn", MoreNumber::DWELLRING, "1", 1},
                      ReadCase{"RingAboveItsRange", MoreNumber::DWELLRING, "2", 1},
                      ReadCase{"BarOn", MoreNumber::CLICKBAR, "1", 1},
                      ReadCase{"BarUnreadable", MoreNumber::CLICKBAR, "yes", 0},
                      ReadCase{"BarPlaceMissing", MoreNumber::CLICKBARX, nullptr, kUnset},
                      ReadCase{"BarPlaceNegative", MoreNumber::CLICKBARX, "-1280", -1280},
                      ReadCase{"BarPlaceUnreadable", MoreNumber::CLICKBARY, "top", kUnset},
                      ReadCase{"BarPlaceBeyond32Bits", MoreNumber::CLICKBARY, "1e12",
                               std::numeric_limits<int32_t>::max()},
                      ReadCase{"IntervalMissing", MoreNumber::ACINTERVAL, nullptr, 50},
                      ReadCase{"IntervalInRange", MoreNumber::ACINTERVAL, "100", 100},
                      ReadCase{"IntervalBelowItsRange", MoreNumber::ACINTERVAL, "0", 10},
                      ReadCase{"IntervalAboveItsRange", MoreNumber::ACINTERVAL, "99999999999",
                               60000},
                      ReadCase{"IntervalUnreadable", MoreNumber::ACINTERVAL, "fast", 50},
                      ReadCase{"JitterAboveItsRange", MoreNumber::ACJITTER, "75", 50},
                      ReadCase{"ButtonMiddle", MoreNumber::ACBUTTON, "2", 2},
                      ReadCase{"ButtonAboveItsRange", MoreNumber::ACBUTTON, "3", 2},
                      ReadCase{"LimitInRange", MoreNumber::ACLIMIT, "5", 5},
                      ReadCase{"LimitAboveItsRange", MoreNumber::ACLIMIT, "2000000", 1000000},
                      ReadCase{"LimitEmpty", MoreNumber::ACLIMIT, "", 0}),
    CaseName);

struct KeyCase {
    const char* name;
    const char* stored; // nullptr: the file holds no such key
    const char* key;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class MoreKeyRead : public MoreStore, public ::testing::WithParamInterface<KeyCase> {};

// The default is compared as a literal, so a change of the default key has to be made here too.
TEST_P(MoreKeyRead, ReadsAKeyInTheProgramsOwnSpellingOrF10) {
    if (GetParam().stored != nullptr) settings.stored["ACKEY"] = GetParam().stored;
    more.Read(settings);
    EXPECT_EQ(more.AutoClickKey(), GetParam().key);
    EXPECT_TRUE(settings.writes.empty());
}

// Blanks around the text, letter case and the order of modifiers are forgiven, and the result
// comes back in one spelling. Anything else wrong rejects the whole text: "Ctrl+Ctrl+K" becomes
// F10, not Ctrl+K. F24 is accepted and F25 is not.
INSTANTIATE_TEST_SUITE_P(
    Texts, MoreKeyRead,
    ::testing::Values(KeyCase{"Missing", nullptr, "F10"}, KeyCase{"Plain", "F9", "F9"},
                      KeyCase{"Modifiers", "Ctrl+Alt+K", "Ctrl+Alt+K"},
                      KeyCase{"AnyOrderAndCase", " shift+ctrl+f24 ", "Ctrl+Shift+F24"},
                      KeyCase{"Digit", "Alt+7", "Alt+7"},
                      KeyCase{"ModifierTwice", "Ctrl+Ctrl+K", "F10"},
                      KeyCase{"NoKey", "Ctrl+", "F10"}, KeyCase{"ModifierAlone", "Shift", "F10"},
                      KeyCase{"UnknownModifier", "Win+K", "F10"},
                      KeyCase{"NoSuchFunctionKey", "F25", "F10"},
                      KeyCase{"LeadingZero", "F01", "F10"}, KeyCase{"Word", "Space", "F10"}),
    CaseName);

using MoreWrite = MoreStore;

// A value is held to its range, written once, and not again while it stays.
TEST_F(MoreWrite, WritesOnlyAChangeHeldToItsRange) {
    settings.stored = {{"DWELLRADIUS", "80"}};
    more.Read(settings);
    // "80" was read as 50, so setting 50 is no change and the file keeps its "80".
    EXPECT_FALSE(more.Set(settings, MoreNumber::DWELLRADIUS, 50));
    EXPECT_FALSE(more.Set(settings, MoreNumber::ACINTERVAL, 50));
    // The limit is applied before the comparison: -4 becomes 0, which the missing key already
    // reads as.
    EXPECT_FALSE(more.Set(settings, MoreNumber::ACLIMIT, -4));
    EXPECT_TRUE(settings.writes.empty());
    EXPECT_EQ(settings.stored["DWELLRADIUS"], "80");

    // 1000 is held to the 50 the option reads already.
    EXPECT_FALSE(more.Set(settings, MoreNumber::DWELLRADIUS, 1000));
    EXPECT_TRUE(more.Set(settings, MoreNumber::DWELLRADIUS, 49));
    // The same call as two lines up now writes, because the value held is 49 and 1000 becomes 50.
    EXPECT_TRUE(more.Set(settings, MoreNumber::DWELLRADIUS, 1000));
    // 5 is raised to 10 and differs from the default 50, so "10" is written; setting 10 next finds
    // nothing to change.
    EXPECT_TRUE(more.Set(settings, MoreNumber::ACINTERVAL, 5));
    EXPECT_FALSE(more.Set(settings, MoreNumber::ACINTERVAL, 10));
    EXPECT_EQ(settings.writes,
              (Writes{{"DWELLRADIUS", "49"}, {"DWELLRADIUS", "50"}, {"ACINTERVAL", "10"}}));
    EXPECT_EQ(more.Value(MoreNumber::DWELLRADIUS), 50);
}

// The bar's place has no number of its own until the bar is moved: its
// first place is written whatever it is.
TEST_F(MoreWrite, TheBarsFirstPlaceIsWrittenEvenAtZero) {
    more.Read(settings);
    // Returns true because no value is held yet; comparing with an assumed 0 would lose this
    // write.
    EXPECT_TRUE(more.Set(settings, MoreNumber::CLICKBARX, 0));
    EXPECT_FALSE(more.Set(settings, MoreNumber::CLICKBARX, 0));
    EXPECT_EQ(settings.writes, (Writes{{"CLICKBARX", "0"}}));
    EXPECT_EQ(more.Stored(MoreNumber::CLICKBARX), 0);
}

TEST_F(MoreWrite, AKeyIsWrittenInTheProgramsSpellingAndOnlyWhenItChanges) {
    more.Read(settings);
    // The text is brought to the program's spelling before it is compared, so "f10" equals the
    // default F10.
    EXPECT_FALSE(more.SetAutoClickKey(settings, "f10"));
    // False also stands for a text that is no key; the key held before stays.
    EXPECT_FALSE(more.SetAutoClickKey(settings, "Ctrl+Nothing"));
    EXPECT_TRUE(more.SetAutoClickKey(settings, "alt+ctrl+k"));
    EXPECT_FALSE(more.SetAutoClickKey(settings, "Ctrl+Alt+K"));
    EXPECT_EQ(settings.writes, (Writes{{"ACKEY", "Ctrl+Alt+K"}}));
    EXPECT_EQ(more.AutoClickKey(), "Ctrl+Alt+K");
}

} // namespace
} // namespace zelvaro::test
