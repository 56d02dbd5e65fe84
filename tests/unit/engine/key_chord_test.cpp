// The auto-click key as the platforms take it, and the key latch fed with a
// chord's polls as a person presses it.
#include "engine/key_chord.h"
#include "engine/key_latch.h"
#include "unit/support/case_name.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

struct ChordCase {
    const char* name;
    const char* text;
    KeyChord chord;
    const char* written;
};

void PrintTo(const ChordCase& c, std::ostream* os) {
    *os << c.name;
}

class Chords : public ::testing::TestWithParam<ChordCase> {};

TEST_P(Chords, ReadAndWrittenBack) {
    const ChordCase& c = GetParam();
    const std::optional<KeyChord> chord = ReadKeyChord(c.text);
    ASSERT_TRUE(chord.has_value());
    EXPECT_EQ(*chord, c.chord);
    EXPECT_EQ(KeyChordText(*chord), c.written);
}

using K = KeyChord::Kind;
INSTANTIATE_TEST_SUITE_P(
    Texts, Chords,
    ::testing::Values(
        ChordCase{"F10", "F10", {false, false, false, K::Function, 10}, "F10"},
        ChordCase{"CtrlAltK", "alt+ctrl+k", {true, true, false, K::Letter, 'K'}, "Ctrl+Alt+K"},
        ChordCase{"ShiftF9", "Shift+F9", {false, false, true, K::Function, 9}, "Shift+F9"},
        ChordCase{"F24", "f24", {false, false, false, K::Function, 24}, "F24"},
        ChordCase{"CtrlDigit", "Ctrl+7", {true, false, false, K::Digit, '7'}, "Ctrl+7"}),
    CaseName);

TEST(Chords, TextsThatNameNoKeyAreRefused) {
    for (const char* text : {"", "Ctrl+", "Ctrl+Ctrl+K", "Win+K", "F25", "F0", "KK", "Ctrl+Alt"})
        EXPECT_FALSE(ReadKeyChord(text).has_value()) << text;
}

TEST(Chords, OnlyTheKeyWithExactlyItsModifiersIsDown) {
    const KeyChord chord = *ReadKeyChord("Ctrl+Alt+K");
    EXPECT_TRUE(ChordDown(chord, true, {true, true, false}));
    EXPECT_FALSE(ChordDown(chord, false, {true, true, false}));
    EXPECT_FALSE(ChordDown(chord, true, {false, false, false}));
    EXPECT_FALSE(ChordDown(chord, true, {true, false, false}));
    EXPECT_FALSE(ChordDown(chord, true, {true, true, true}));
    EXPECT_TRUE(ChordDown(*ReadKeyChord("F10"), true, {}));
    EXPECT_FALSE(ChordDown(*ReadKeyChord("F10"), true, {false, false, true}));
}

TEST(Chords, ThePortalIsOfferedTheKeyInItsOwnNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"F10", "F10"},     {"Ctrl+Alt+K", "CTRL+ALT+k"},     {"Shift+F9", "SHIFT+F9"},
        {"Alt+7", "ALT+7"}, {"Ctrl+Shift+Z", "CTRL+SHIFT+z"},
    };
    for (const auto& [text, trigger] : cases)
        EXPECT_EQ(PortalTrigger(*ReadKeyChord(text)), trigger) << text;
}

// A person presses Ctrl+Alt+K: the modifiers go down first, then K for 100
// to 400 ms, polled every 50 ms as the auto-click ticks poll it, with the
// system's "pressed since" bit of K, which its repeats set too. Each press is one toggle, however
// long K is held; K alone, or with Ctrl only, is none.
TEST(Chords, EachPressOfTheChordIsOneToggleHoweverLongHeld) {
    const KeyChord chord = *ReadKeyChord("Ctrl+Alt+K");
    struct PressCase {
        int64_t length;
        HeldModifiers held;
        int toggles;
    };
    const PressCase cases[] = {
        {100, {true, true, false}, 1},  {180, {true, true, false}, 1},
        {400, {true, true, false}, 1},  {400, {false, false, false}, 0},
        {250, {true, false, false}, 0},
    };
    for (const PressCase& c : cases) {
        for (int64_t offset = 0; offset < 50; offset += 7) {
            KeyLatch latch;
            latch.Reset(false);
            int toggles = 0;
            bool pressedSince = false;
            const int64_t down = 1000 + offset;
            const int64_t up = down + c.length;
            for (int64_t now = 0; now <= 3000; ++now) {
                // A held key repeats after 250 ms, every 33 ms, and each
                // repeat sets the bit again.
                const bool repeat = now > down + 250 && now < up && (now - down - 250) % 33 == 0;
                if (now == down || repeat) pressedSince = true;
                if (now % 50 != 0) continue;
                const bool keyDown = now >= down && now < up;
                // The modifiers are held around the key's press.
                const HeldModifiers held =
                    now >= down - 60 && now < up + 60 ? c.held : HeldModifiers{};
                latch.Poll(ChordDown(chord, keyDown, held),
                           pressedSince && ChordDown(chord, true, held));
                pressedSince = false;
                if (latch.Take()) ++toggles;
            }
            EXPECT_EQ(toggles, c.toggles) << c.length << " ms at offset " << offset;
        }
    }
}

} // namespace
} // namespace zelvaro::test
