// The window's layout data: the designed focus order and the page panels'
// place inside the tab strip.
#include "window/main_window_layout.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

using N = ControlName;

// Checks the layout table as plain data, without building a window. Find looks a row up by control
// name and index and throws when there is none, so a row gone from the table fails its test at
// once. It hands out a reference into the table, which therefore has to outlive the call. The
// other tests walk every row or compare a page's row with the strip's.
const ControlLayout& Find(ControlRef ref) {
    for (const ControlLayout& c : MainWindowLayout())
        if (c.ref == ref) return c;
    throw std::out_of_range("no such control");
}

TEST(MainWindowLayoutTest, FocusMovesInTheDesignedOrder) {
    const std::vector<ControlRef> expected{
        {N::Tb, 0},        {N::TBPage, 0}, {N::chkEnable, 0}, {N::ScrACC, 0},  {N::TBPage, 1},
        {N::chkEnable, 2}, {N::txtAC, 0},  {N::chkEnable, 1}, {N::TBPage, 2},  {N::chkEnable, 3},
        {N::TBPage, 3},    {N::TBPage, 4}, {N::txtRadius, 0}, {N::chkMore, 0}, {N::chkMore, 1}};
    EXPECT_EQ(FocusOrder(), expected);
}

TEST(MainWindowLayoutTest, PagesLieInsideTheStripBelowItsHeaders) {
    const ControlLayout& tb = Find({N::Tb, 0});
    for (int16_t i = 0; i < kPageCount; ++i) {
        const ControlLayout& page = Find({N::TBPage, i});
        // The four checks fix the page's size as well: its width is the strip's less 240, and its
        // height the strip's less 600.
        EXPECT_EQ(page.left, tb.left + 120);
        EXPECT_EQ(page.left + page.width, tb.left + tb.width - 120);
        EXPECT_EQ(page.top, tb.top + 480);
        EXPECT_EQ(page.top + page.height, tb.top + tb.height - 120);
    }
}

// The More page is made when first shown; every other row at start-up.
TEST(MainWindowLayoutTest, OnlyTheMorePageWaitsForItsFirstShow) {
    const struct {
        ControlRef ref;
        bool waits;
    } cases[] = {{{N::TBPage, 4}, true},     {{N::txtRadius, 0}, true}, {{N::chkMore, 1}, true},
                 {{N::Label1, 3}, true},     {{N::TBPage, 3}, false},   {{N::Tb, 0}, false},
                 {{N::chkEnable, 3}, false}, {{N::Label1, 2}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(MadeOnFirstShow(Find(c.ref)), c.waits)
            << int(c.ref.name) << "(" << c.ref.index << ")";
}

// The More page's controls stay inside their page, with room below them.
TEST(MainWindowLayoutTest, TheMorePagesControlsFitTheirPage) {
    const ControlLayout& page = Find({N::TBPage, kMorePage});
    for (const ControlLayout& c : MainWindowLayout()) {
        if (c.page != kMorePage) continue;
        // These positions count from the page's own corner, so they are held against 0 and the
        // page's width, without adding page.left.
        EXPECT_GE(c.left, 0);
        EXPECT_LE(c.left + c.width, page.width);
        // The lower half of the page has to stay free.
        EXPECT_LE(c.top + c.height, page.height / 2) << int(c.ref.name);
    }
}

TEST(MainWindowLayoutTest, EveryTabIndexIsUsedOnce) {
    std::vector<int16_t> indexes;
    for (const ControlLayout& c : MainWindowLayout())
        indexes.push_back(c.tabIndex);
    // Once sorted, each index must equal its position: 0, 1, 1, 3 fails at position 2, so a repeat
    // and a gap are both caught.
    std::sort(indexes.begin(), indexes.end());
    for (std::size_t i = 0; i < indexes.size(); ++i)
        EXPECT_EQ(indexes[i], static_cast<int16_t>(i));
}

} // namespace
} // namespace zelvaro
