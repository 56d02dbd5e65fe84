// The window's keyboard rules: the Tab walk over what can be seen with each
// page in front, the access keys, the page keys, and a switch by key taking
// the path of a click on that tab.
#include "unit/support/case_name.h"
#include "unit/window/main_window_world.h"
#include "window/main_window_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zelvaro::test {
namespace {

using N = ControlName;

struct WalkCase {
    const char* name;
    int8_t front;
    std::vector<ControlRef> order; // the walk, as designed, without covered controls
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class FocusWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(FocusWalkTest, TabAndShiftTabVisitOnlyWhatCanBeSeen) {
    const WalkCase& c = GetParam();
    EXPECT_EQ(FocusOrder(c.front), c.order);
    const std::size_t n = c.order.size();
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_TRUE(IsShown(c.order[i], c.front)) << i;
        EXPECT_EQ(NextFocus(c.order[i], false, c.front), c.order[(i + 1) % n]) << "Tab from " << i;
        EXPECT_EQ(NextFocus(c.order[i], true, c.front), c.order[(i + n - 1) % n])
            << "Shift+Tab from " << i;
    }
    // From a control of a covered page (or none), Tab starts at the strip and
    // Shift+Tab at the last control that can be seen.
    for (const ControlRef& from : FocusOrder()) {
        if (std::find(c.order.begin(), c.order.end(), from) != c.order.end()) continue;
        EXPECT_FALSE(IsShown(from, c.front));
        EXPECT_EQ(NextFocus(from, false, c.front), (ControlRef{N::Tb, 0}));
        EXPECT_EQ(NextFocus(from, true, c.front), c.order.back());
    }
    EXPECT_EQ(NextFocus(std::nullopt, false, c.front), (ControlRef{N::Tb, 0}));
    EXPECT_EQ(NextFocus(std::nullopt, true, c.front), c.order.back());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, FocusWalkTest,
    ::testing::Values(
        WalkCase{"Accelerator", 0, {{N::Tb}, {N::TBPage, 0}, {N::chkEnable, 0}, {N::ScrACC}}},
        WalkCase{"DwellClick",
                 1,
                 {{N::Tb}, {N::TBPage, 1}, {N::chkEnable, 2}, {N::txtAC}, {N::chkEnable, 1}}},
        WalkCase{"AutoClick", 2, {{N::Tb}, {N::TBPage, 2}, {N::chkEnable, 3}}},
        WalkCase{"About", 3, {{N::Tb}, {N::TBPage, 3}}},
        WalkCase{"More",
                 4,
                 {{N::Tb}, {N::TBPage, 4}, {N::txtRadius}, {N::chkMore, 0}, {N::chkMore, 1}}}),
    CaseName);

TEST(AccessKeyTest, ReachTheNamedControlOnlyWhileItsPageIsInFront) {
    const struct {
        char letter;
        int8_t front;
        std::optional<ControlRef> target;
    } cases[] = {{'B', 0, ControlRef{N::ScrACC}},
                 {'b', 0, ControlRef{N::ScrACC}},
                 {'B', 1, std::nullopt},
                 {'B', 3, std::nullopt},
                 {'A', 1, ControlRef{N::txtAC}},
                 {'a', 1, ControlRef{N::txtAC}},
                 {'A', 0, std::nullopt},
                 {'A', 2, std::nullopt},
                 {'M', 1, std::nullopt},
                 {'V', 0, std::nullopt},
                 {'R', 4, ControlRef{N::txtRadius}},
                 {'r', 1, std::nullopt},
                 {'C', 4, ControlRef{N::chkMore, 0}},
                 {'B', 4, ControlRef{N::chkMore, 1}},
                 {'c', 3, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(AccessKeyTarget(c.letter, c.front), c.target)
            << c.letter << " with page " << int(c.front);
}

TEST(AccessibleTextTest, TheLabelsNameTheirControls) {
    const struct {
        ControlRef ref;
        AccessibleText text;
    } cases[] = {{{N::ScrACC}, {"By percentage", ""}},
                 {{N::txtAC}, {"After", "milliseconds"}},
                 {{N::txtRadius}, {"Radius", "pixels"}},
                 {{N::chkEnable, 0}, {}},
                 {{N::Tb}, {}}};
    for (const auto& c : cases) {
        const AccessibleText text = AccessibleTextOf(c.ref);
        EXPECT_EQ(text.name, c.text.name);
        EXPECT_EQ(text.description, c.text.description);
    }
}

TEST(PageKeyTest, NextAndPreviousWrapTheArrowsStopAtTheEnds) {
    using K = PageKey;
    const struct {
        K key;
        int16_t from;
        int16_t to;
    } cases[] = {{K::Next, 1, 2},     {K::Next, 3, 4},  {K::Next, 4, 1},  {K::Previous, 2, 1},
                 {K::Previous, 1, 4}, {K::Right, 1, 2}, {K::Right, 4, 4}, {K::Left, 3, 2},
                 {K::Left, 1, 1},     {K::First, 3, 1}, {K::Last, 2, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(PageKeyTarget(c.key, c.from, 4), c.to) << int(c.key) << " from " << c.from;
}

TEST(PageKeyTest, CtrlKeysWorkAnywhereTheArrowsOnlyOnTheStrip) {
    using W = WindowKey;
    using P = PageKey;
    const struct {
        W key;
        bool ctrl, shift, onStrip;
        std::optional<P> page;
    } cases[] = {
        {W::Tab, true, false, false, P::Next},
        {W::Tab, true, true, false, P::Previous},
        {W::PageDown, true, false, true, P::Next},
        {W::PageDown, true, true, false, P::Next},
        {W::PageUp, true, false, false, P::Previous},
        // Without Ctrl, Tab walks the focus and the page keys do nothing.
        {W::Tab, false, false, true, std::nullopt},
        {W::PageDown, false, false, true, std::nullopt},
        {W::Right, false, false, true, P::Right},
        {W::Left, false, true, true, P::Left},
        {W::Home, false, false, true, P::First},
        {W::End, false, false, true, P::Last},
        // The arrows belong to whatever else has the focus, and Ctrl takes them from the strip.
        {W::Right, false, false, false, std::nullopt},
        {W::End, false, false, false, std::nullopt},
        {W::Left, true, false, true, std::nullopt},
        {W::Other, true, false, true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToPageKey(c.key, c.ctrl, c.shift, c.onStrip), c.page)
            << "key " << int(c.key) << " ctrl " << c.ctrl << " shift " << c.shift << " strip "
            << c.onStrip;
}

TEST(ScrollBarKeyTest, KeysStepAsTheSystemScrollBarDoes) {
    using W = WindowKey;
    using A = ScrollAction;
    const struct {
        W key;
        std::optional<A> action;
    } cases[] = {
        {W::Left, A::LineLeft},   {W::Up, A::LineLeft},     {W::Right, A::LineRight},
        {W::Down, A::LineRight},  {W::PageUp, A::PageLeft}, {W::PageDown, A::PageRight},
        {W::Home, A::ToLeft},     {W::End, A::ToRight},     {W::Tab, std::nullopt},
        {W::Other, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScrollBarKeyAction(c.key), c.action) << "key " << int(c.key);
}

// What a switch leaves behind: the pages brought forward, the strip's choice
// and its look (its stacking order), and the events the host saw.
struct Switched {
    std::vector<int> pages;
    int16_t active;
    std::vector<ElementId> stacking;
    std::vector<std::string> events;
    bool operator==(const Switched&) const = default;
};

class PageKeySwitchTest : public MainWindowTest {
protected:
    Switched Run(const std::function<void()>& action) {
        pagesBroughtToFront.clear();
        events.clear();
        action();
        return {pagesBroughtToFront, tb.ActiveTab(), tb.StackingOrder(), events};
    }
    void WatchEvents() {
        const auto click = tb.Events.Click;
        tb.Events.Click = [this, click](int16_t n) {
            events.push_back("Click " + std::to_string(n));
            click(n);
        };
    }
    std::vector<std::string> events;
};

TEST_F(PageKeySwitchTest, AKeyTakesThePathOfAClickOnThatTab) {
    Start();
    // From a tab chosen by a click, so that both paths start alike.
    tb.Click(ElementId{Part::l1, 1});
    WatchEvents();
    using K = PageKey;
    const struct {
        K key;
        int16_t tab;
    } steps[] = {{K::Next, 2}, {K::Next, 3},     {K::Next, 4},    {K::Next, 5},
                 {K::Next, 1}, {K::Previous, 5}, {K::Left, 4},    {K::First, 1},
                 {K::Last, 5}, {K::Right, 5},    {K::Previous, 4}};
    for (const auto& s : steps) {
        const int16_t before = static_cast<int16_t>(window.FrontPage() + 1);
        const Switched byKey = Run([&] { window.PressPageKey(s.key); });
        EXPECT_EQ(window.FrontPage(), s.tab - 1);
        if (s.tab == before) {
            // Staying on the chosen tab does nothing at all.
            EXPECT_EQ(byKey.events, std::vector<std::string>{});
            EXPECT_EQ(byKey.pages, std::vector<int>{});
            continue;
        }
        EXPECT_EQ(byKey.events, std::vector<std::string>{"Click " + std::to_string(s.tab)});
        EXPECT_EQ(byKey.pages, std::vector<int>{s.tab - 1});
        EXPECT_EQ(byKey.active, s.tab);
        // The same switch by a click, from the same tab, looks the same.
        tb.Click(ElementId{Part::l1, before});
        const Switched byClick = Run([&] { tb.Click(ElementId{Part::l1, s.tab}); });
        EXPECT_EQ(byClick, byKey) << "to tab " << s.tab;
    }
    EXPECT_TRUE(settings.writes.empty());
}

TEST_F(PageKeySwitchTest, TheFirstKeyStartsFromTheFrontPageWithNoTabChosen) {
    Start();
    ASSERT_EQ(tb.ActiveTab(), 0);
    window.PressPageKey(PageKey::First);
    // Tab 1 is chosen, although its page was already in front.
    EXPECT_EQ(tb.ActiveTab(), 1);
    EXPECT_EQ(pagesBroughtToFront, std::vector<int>{0});
}

} // namespace
} // namespace zelvaro::test
