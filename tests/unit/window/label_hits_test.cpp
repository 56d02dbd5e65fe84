// The painted labels' mouse rules: the topmost label of the container under
// the pointer takes it, and a click needs its press and release there.
#include "window/label_hits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvaro {
namespace {

using N = ControlName;

// Two overlapping labels on page 0 (a above b), one on page 1 at the same
// place, and a label with no model on the window.
class LabelHitsTest : public ::testing::Test {
protected:
    LabelHitsTest() {
        hits.Add(layouts[0], &a, {10, 10, 50, 30});
        hits.Add(layouts[1], &b, {30, 20, 90, 60});
        hits.Add(layouts[2], &c, {10, 10, 50, 30});
        hits.Add(layouts[3], nullptr, {0, 0, 100, 100});
        for (auto [label, name] : {std::pair{&a, "a"}, std::pair{&b, "b"}, std::pair{&c, "c"}}) {
            label->Click = [this, name = std::string(name)] { events.push_back("Click " + name); };
            label->DblClick = [this, name = std::string(name)] {
                events.push_back("DblClick " + name);
            };
        }
    }

    const ControlLayout layouts[4] = {
        {{N::Label2, 0}, ControlKind::Label, 0, 0, 0, 0, 0, 1},
        {{N::Label2, 1}, ControlKind::Label, 0, 0, 0, 0, 0, 2},
        {{N::Label2, 2}, ControlKind::Label, 1, 0, 0, 0, 0, 3},
        {{N::Label1, 0}, ControlKind::Label, kOnWindow, 0, 0, 0, 0, 4},
    };
    Label a, b, c;
    LabelHits hits;
    std::vector<std::string> events;
};

TEST_F(LabelHitsTest, TheTopmostLabelOfThePageUnderThePointTakesIt) {
    const struct {
        int8_t page;
        int32_t x, y;
        std::optional<std::size_t> label;
    } cases[] = {
        {0, 10, 10, 0},         {0, 49, 29, 0},  // a's corners, inside
        {0, 50, 29, 1},         {0, 40, 25, 0},  // right edge outside a, into b; the overlap is a's
        {0, 89, 59, 1},         {0, 90, 59, {}}, // b's last pixel, then past it
        {0, 9, 10, {}},         {0, 10, 9, {}},  // left of and above a
        {1, 40, 25, 2},         {1, 60, 40, {}}, // page 1 has only its own label
        {kOnWindow, 60, 40, 3}, {2, 40, 25, {}}, // the window's own; a page with none
    };
    for (const auto& t : cases)
        EXPECT_EQ(hits.At(t.page, t.x, t.y), t.label)
            << "page " << int(t.page) << " at " << t.x << "," << t.y;
}

TEST_F(LabelHitsTest, AClickIsAPressAndAReleaseOnTheSameLabel) {
    hits.Press(0, 20, 15);
    hits.Release(0, 45, 25); // elsewhere on a
    hits.Press(0, 20, 15);
    hits.Release(0, 80, 50); // released on b
    hits.Press(0, 95, 95);   // on nothing
    hits.Release(0, 80, 50);
    hits.Release(0, 80, 50); // a release with no press before it
    hits.Press(1, 20, 15);   // the same place on another page is another label
    hits.Release(0, 20, 15);
    hits.Press(kOnWindow, 5, 5); // a label without a model clicks nothing
    hits.Release(kOnWindow, 5, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"Click a"}));
}

TEST_F(LabelHitsTest, TheSecondPressOfADoubleClickIsADblClickAndItsReleaseNoClick) {
    hits.Press(0, 60, 40);
    hits.Release(0, 60, 40);
    hits.DoublePress(0, 60, 40);
    hits.Release(0, 60, 40);
    hits.DoublePress(0, 95, 95); // on nothing
    hits.Release(0, 95, 95);
    EXPECT_EQ(events, (std::vector<std::string>{"Click b", "DblClick b"}));
}

} // namespace
} // namespace zelvaro
