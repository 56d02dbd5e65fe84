// Each scroll-bar action's step on ScrACC's 0..50 range (arrows 1, track 25),
// and which event it raises.
#include "unit/support/case_name.h"
#include "window/scroll_action.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zelvaro {
namespace {

// Applies one action to a fresh bar per case and checks where the value ends and which handler
// ran. Only tracking the thumb raises Scroll; the other actions that move the value raise Change,
// and an action that leaves the value where it was raises neither. A separate test covers the
// thumb's size in pixels.
struct ScrollCase {
    const char* name;
    int16_t from;
    ScrollAction action;
    int32_t thumb;
    int16_t after;
    int changes;
    int scrolls;
};

void PrintTo(const ScrollCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollActionTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollActionTest, StepsAndRaisesOneEvent) {
    const ScrollCase& c = GetParam();
    ScrollBar bar{0, 50, 1, 25};
    // Set before the handlers are attached, so placing the bar at its start is not counted as an
    // event.
    ASSERT_TRUE(bar.SetValue(c.from));
    int changes = 0;
    int scrolls = 0;
    bar.Change = [&] { ++changes; };
    bar.Scroll = [&] { ++scrolls; };
    // The result is held to the range before it is compared with the old value: a page left from
    // 10 would reach -15, stops at 0 and counts as one change, while a line left from 0 stays and
    // counts none.
    ApplyScrollAction(bar, c.action, c.thumb);
    EXPECT_EQ(bar.Value(), c.after);
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(scrolls, c.scrolls);
}

using A = ScrollAction;
// The thumb column is a decoy (-7) where the action must not read it.
INSTANTIATE_TEST_SUITE_P(
    Actions, ScrollActionTest,
    ::testing::Values(ScrollCase{"LineLeft", 10, A::LineLeft, -7, 9, 1, 0},
                      ScrollCase{"LineRight", 10, A::LineRight, -7, 11, 1, 0},
                      ScrollCase{"LineLeftAtTheLeftEnd", 0, A::LineLeft, -7, 0, 0, 0},
                      ScrollCase{"LineRightAtTheRightEnd", 50, A::LineRight, -7, 50, 0, 0},
                      ScrollCase{"PageLeft", 30, A::PageLeft, -7, 5, 1, 0},
                      ScrollCase{"PageLeftStopsAtTheLeftEnd", 10, A::PageLeft, -7, 0, 1, 0},
                      ScrollCase{"PageRight", 10, A::PageRight, -7, 35, 1, 0},
                      ScrollCase{"PageRightStopsAtTheRightEnd", 30, A::PageRight, -7, 50, 1, 0},
                      ScrollCase{"ToLeft", 30, A::ToLeft, -7, 0, 1, 0},
                      ScrollCase{"ToRight", 30, A::ToRight, -7, 50, 1, 0},
                      ScrollCase{"ThumbTrack", 10, A::ThumbTrack, 17, 17, 0, 1},
                      ScrollCase{"ThumbTrackToTheSamePlace", 17, A::ThumbTrack, 17, 17, 0, 0},
                      ScrollCase{"ThumbPosition", 10, A::ThumbPosition, 42, 42, 1, 0},
                      ScrollCase{"ThumbPastTheEndIsClamped", 10, A::ThumbPosition, 80, 50, 1, 0},
                      ScrollCase{"EndScroll", 10, A::EndScroll, 33, 10, 0, 0}),
    test::CaseName);

// The size grows in proportion from 16 pixels at 96 DPI, so 144 gives 16 * 144 / 96 = 24. A DPI of
// 0 gives the 96 DPI size instead of a thumb with no width.
TEST(ThumbPixelsTest, TheSystemsSquareAtEachScale) {
    const struct {
        int dpi;
        int pixels;
    } cases[] = {{96, 16}, {120, 20}, {144, 24}, {168, 28}, {192, 32}, {0, 16}};
    for (const auto& c : cases)
        EXPECT_EQ(ThumbPixels(c.dpi), c.pixels) << c.dpi;
}

} // namespace
} // namespace zelvaro
