// Where LayoutTabs puts and how it stacks the pieces of the strip.
#include "tabstrip/tab.h"
#include "unit/tabstrip/tab_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <optional>
#include <string>
#include <vector>

namespace zelvaro {
namespace {

using test::FixedMeasurer;

struct Box4 {
    double left, top, width, height;
};

Box4 RectOf(const Tab& tab, Part part, int16_t index) {
    const Element* e = tab.Find({part, index});
    EXPECT_NE(e, nullptr) << int(part) << "(" << index << ")";
    if (!e) return {};
    return {e->left, e->top, e->width, e->height};
}

class TabLayout : public ::testing::Test {
protected:
    FixedMeasurer measurer;
    Tab tab{measurer};
    void SetUp() override { tab.Resize(6000, 4000); }
};

// Where one tab's pieces land, in twips: the left edge (i1, 30 wide, 315
// high), the body (i2), the caption (l1), the right edge (i3, 30 wide) and,
// with close buttons, the button (i4, 210 wide).
struct TabBoxes {
    double left, top;
    double bodyLeft, bodyWidth;
    double captionLeft, captionWidth, captionTop;
    double rightEdgeLeft;
    std::optional<double> closeLeft = std::nullopt, closeTop = std::nullopt;
};

struct GeometryCase {
    const char* name;
    std::vector<std::string> captions;
    int16_t active;
    bool closeButton;
    std::vector<TabBoxes> expected;
};

// Names the case in test names and failures instead of dumping its bytes.
void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << c.name;
}

class TabGeometry : public TabLayout, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(TabGeometry, PlacesEveryPiece) {
    const GeometryCase& c = GetParam();
    tab.CloseButton(c.closeButton);
    for (const auto& caption : c.captions)
        tab.AddTab(caption);
    tab.ActiveTab(c.active);

    ASSERT_EQ(c.expected.size(), c.captions.size());
    for (int16_t k = 1; k <= static_cast<int16_t>(c.expected.size()); ++k) {
        SCOPED_TRACE("tab " + std::to_string(k));
        const TabBoxes& want = c.expected[static_cast<std::size_t>(k - 1)];

        const Box4 i1 = RectOf(tab, Part::i1, k);
        EXPECT_DOUBLE_EQ(i1.left, want.left);
        EXPECT_DOUBLE_EQ(i1.width, 30);
        EXPECT_DOUBLE_EQ(i1.top, want.top);
        EXPECT_DOUBLE_EQ(i1.height, 315);

        const Box4 i2 = RectOf(tab, Part::i2, k);
        EXPECT_DOUBLE_EQ(i2.left, want.bodyLeft);
        EXPECT_DOUBLE_EQ(i2.width, want.bodyWidth);
        EXPECT_DOUBLE_EQ(i2.top, want.top);

        const Box4 l1 = RectOf(tab, Part::l1, k);
        EXPECT_DOUBLE_EQ(l1.left, want.captionLeft);
        EXPECT_DOUBLE_EQ(l1.width, want.captionWidth);
        EXPECT_DOUBLE_EQ(l1.top, want.captionTop);

        const Box4 i3 = RectOf(tab, Part::i3, k);
        EXPECT_DOUBLE_EQ(i3.left, want.rightEdgeLeft);
        EXPECT_DOUBLE_EQ(i3.width, 30);
        EXPECT_DOUBLE_EQ(i3.top, want.top);

        const Element* i4 = tab.Find({Part::i4, k});
        ASSERT_NE(i4, nullptr);
        EXPECT_EQ(i4->visible, want.closeLeft.has_value());
        if (want.closeLeft) {
            EXPECT_DOUBLE_EQ(i4->left, *want.closeLeft);
            EXPECT_DOUBLE_EQ(i4->top, *want.closeTop);
            EXPECT_DOUBLE_EQ(i4->width, 210);
        }
    }
}

// Worked out by hand from letters of 90 twips (105 in bold for the selected
// tab): edges of 30, a body of caption width + 180 (+210 with close buttons)
// with the caption 90 into it, 15 twips of overlap between neighbours, the
// unselected tabs 15 lower with their captions at 67 instead of 60, and the
// close button 30 (15 when not selected) left of the right edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabGeometry,
    ::testing::Values(GeometryCase{"FourNoneSelected",
                                   {"Accelerator", "Dwell click", "AutoClick", "About"},
                                   0,
                                   false,
                                   {{0, 15, 30, 1170, 120, 990, 67, 1200},
                                    {1215, 15, 1245, 1170, 1335, 990, 67, 2415},
                                    {2430, 15, 2460, 990, 2550, 810, 67, 3450},
                                    {3465, 15, 3495, 630, 3585, 450, 67, 4125}}},
                      GeometryCase{"FourSecondSelected",
                                   {"Accelerator", "Dwell click", "AutoClick", "About"},
                                   2,
                                   false,
                                   {{0, 15, 30, 1170, 120, 990, 67, 1200},
                                    {1215, 0, 1245, 1335, 1335, 1155, 60, 2580},
                                    {2595, 15, 2625, 990, 2715, 810, 67, 3615},
                                    {3630, 15, 3660, 630, 3750, 450, 67, 4290}}},
                      GeometryCase{"CloseButtonsFirstSelected",
                                   {"One", "Two", "Three"},
                                   1,
                                   true,
                                   {{0, 0, 30, 705, 120, 315, 60, 735, 495, 60},
                                    {750, 15, 780, 660, 870, 270, 67, 1440, 1215, 75},
                                    {1455, 15, 1485, 840, 1575, 450, 67, 2325, 2100, 75}}},
                      GeometryCase{"CloseButtonsLastSelected",
                                   {"One", "Two", "Three"},
                                   3,
                                   true,
                                   {{0, 15, 30, 660, 120, 270, 67, 690, 465, 75},
                                    {705, 15, 735, 660, 825, 270, 67, 1395, 1170, 75},
                                    {1410, 0, 1440, 915, 1530, 525, 60, 2355, 2115, 60}}},
                      GeometryCase{"AmpersandAndMissingSelection",
                                   {"A&B", "x"},
                                   9,
                                   false,
                                   {{0, 15, 30, 450, 120, 270, 67, 480},
                                    {495, 15, 525, 270, 615, 90, 67, 795}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabLayout, HandWorkedFourTabsWithTheSecondSelected) {
    tab.AddTabs({"Accelerator", "Dwell click", "AutoClick", "About"});
    tab.ActiveTab(2);
    // Tab 1: 11 letters of 90 = 990 wide; tab 2 bold: 11 x 105 = 1155.
    EXPECT_DOUBLE_EQ(RectOf(tab, Part::i3, 1).left, 1200);
    EXPECT_DOUBLE_EQ(RectOf(tab, Part::i1, 2).left, 1215);
    EXPECT_DOUBLE_EQ(RectOf(tab, Part::i2, 2).width, 1335);
    EXPECT_DOUBLE_EQ(RectOf(tab, Part::i1, 3).left, 2595);
    EXPECT_TRUE(tab.Find({Part::l1, 2})->font.bold);
    EXPECT_FALSE(tab.Find({Part::l1, 1})->font.bold);
}

TEST_F(TabLayout, CaptionColoursFollowTheSelection) {
    tab.AddTabs({"a", "b"});
    tab.ActiveForeColor(0x0000FF);
    tab.BlurForeColor(0x00FF00);
    // Colours take effect only at the next layout.
    EXPECT_EQ(tab.Find({Part::l1, 1})->foreColor, 0u);
    tab.ActiveTab(1);
    EXPECT_EQ(tab.Find({Part::l1, 1})->foreColor, 0x0000FFu);
    EXPECT_EQ(tab.Find({Part::l1, 2})->foreColor, 0x00FF00u);
}

TEST_F(TabLayout, BoxFramesThePageAreaBelowTheBand) {
    const Box4 box = RectOf(tab, Part::Box, 0);
    EXPECT_DOUBLE_EQ(box.top, 300);
    EXPECT_DOUBLE_EQ(box.width, 6000);
    EXPECT_DOUBLE_EQ(box.height, 3700);
    EXPECT_TRUE(tab.Find({Part::Box, 0})->visible);
}

TEST_F(TabLayout, ThZeroBecomes300AtTheNextLayoutButResizeUsesZero) {
    tab.TH(0);
    EXPECT_EQ(tab.TH(), 300);
    // Load a zero band height without a layout, as the saved properties do.
    tab.ReadProperties(PropertyBag::FromText("TH = 0"));
    EXPECT_EQ(tab.TH(), 0);
    tab.Resize(6000, 4000);
    EXPECT_DOUBLE_EQ(RectOf(tab, Part::Box, 0).top, 0);
    EXPECT_DOUBLE_EQ(RectOf(tab, Part::imgBack, 0).height, 0);
    tab.AddTab("x");
    EXPECT_EQ(tab.TH(), 300);
    EXPECT_DOUBLE_EQ(RectOf(tab, Part::Box, 0).top, 300);
}

TEST_F(TabLayout, TallerBandMovesTheFrameAndLengthensThePieces) {
    tab.AddTab("x");
    tab.TH(450);
    EXPECT_DOUBLE_EQ(RectOf(tab, Part::Box, 0).top, 450);
    EXPECT_DOUBLE_EQ(RectOf(tab, Part::i2, 1).height, 465);
    // (465 + 15 - 195) \ 2: the half twip is dropped.
    EXPECT_DOUBLE_EQ(RectOf(tab, Part::l1, 1).top, 142);
}

TEST_F(TabLayout, ResizePlacesGlyphFlushRightAndCentredInTheBand) {
    const Element* glyph = tab.Find({Part::lblAllTabs, 0});
    ASSERT_NE(glyph, nullptr);
    EXPECT_DOUBLE_EQ(glyph->left + glyph->width, 6000);
    EXPECT_DOUBLE_EQ(glyph->top, 52.5); // (300 - 195) / 2, a real division
    EXPECT_EQ(tab.StackingOrder().back(), (ElementId{Part::lblAllTabs, 0}));
}

TEST_F(TabLayout, ResizeRaisesResizeAfterPlacingAndDoesNotRelayTabs) {
    tab.AddTab("x");
    tab.ActiveTab(1);
    double boxWidthSeen = 0;
    tab.Events.Resize = [&] { boxWidthSeen = tab.Find({Part::Box, 0})->width; };
    tab.TabCaption(1, "x");
    tab.Resize(3000, 2000);
    EXPECT_DOUBLE_EQ(boxWidthSeen, 3000);
    EXPECT_NE(tab.StackingOrder().back(), (ElementId{Part::i3, 1}));
}

TEST_F(TabLayout, NoTabsPlacesOnlyTheFrameOnTop) {
    tab.TH(300);
    EXPECT_EQ(tab.StackingOrder().back(), (ElementId{Part::Box, 0}));
}

// The visible elements from the top of the stacking order down.
std::vector<ElementId> VisibleFromTop(const Tab& tab) {
    std::vector<ElementId> out;
    const auto& order = tab.StackingOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (tab.Find(*it)->visible) out.push_back(*it);
    return out;
}

TEST_F(TabLayout, StackingOrderAfterLayout) {
    tab.CloseButton(true);
    tab.AddTabs({"a", "b", "c"});
    tab.ActiveTab(2);
    const std::vector<ElementId> top = {{Part::i4, 3}, {Part::l1, 3}, {Part::i4, 2}, {Part::i3, 2},
                                        {Part::l1, 2}, {Part::i2, 2}, {Part::i1, 2}, {Part::i4, 1},
                                        {Part::l1, 1}, {Part::Box, 0}};
    const std::vector<ElementId> order = VisibleFromTop(tab);
    ASSERT_GE(order.size(), top.size());
    EXPECT_TRUE(std::equal(top.begin(), top.end(), order.begin()));
    // Below the frame: the unselected tabs' edges and bodies, the band
    // background and the glyph.
    const std::vector<ElementId> below(order.begin() + static_cast<long>(top.size()), order.end());
    for (ElementId id : std::vector<ElementId>{{Part::i1, 1},
                                               {Part::i2, 1},
                                               {Part::i3, 1},
                                               {Part::i1, 3},
                                               {Part::i2, 3},
                                               {Part::i3, 3},
                                               {Part::imgBack, 0},
                                               {Part::lblAllTabs, 0}})
        EXPECT_NE(std::find(below.begin(), below.end(), id), below.end())
            << int(id.part) << "(" << id.index << ")";
    EXPECT_EQ(below.size(), 8u);
}

TEST_F(TabLayout, HitTestFindsTopmostElementThatTakesTheMouse) {
    tab.CloseButton(true);
    tab.AddTabs({"abc", "def"});
    tab.ActiveTab(1);
    struct Case {
        double x, y;
        ElementId expected;
    } cases[] = {
        {150, 100, {Part::l1, 1}},        // the caption lies over the body
        {40, 10, {Part::i2, 1}},          // selected tab, above the others' top
        {10, 200, {Part::i1, 1}},         // the left edge
        {600, 150, {Part::i4, 1}},        // its close button: 495 to 705, under i3 at 735
        {1000, 5, {Part::imgBack, 0}},    // over the second tab's drop: the band
        {3000, 2000, {Part::Control, 0}}, // the frame takes no mouse
        {1000, 310, {Part::i2, 2}},       // a dropped tab's row beneath the frame's border
    };
    for (const Case& c : cases)
        EXPECT_EQ(tab.HitTest(c.x, c.y), c.expected) << c.x << "," << c.y;
}

// Letters of 97.5 twips, so that bodies come out at halves.
class HalfTwipMeasurer : public TextMeasurer {
public:
    TextSize Measure(std::string_view text, const FontSpec&) override {
        return {static_cast<double>(text.size()) * 97.5, 195};
    }
};

TEST(TabLayoutRounding, HalvesGoToEvenWhateverTheRoundingMode) {
    // Bodies of 97.5 + 180 and 292.5 + 180 twips: 278 and 472, halves to even.
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        SCOPED_TRACE(mode);
        HalfTwipMeasurer measurer;
        Tab tab{measurer};
        tab.Resize(6000, 4000);
        const int saved = std::fegetround();
        std::fesetround(mode);
        tab.AddTabs({"a", "abc"});
        std::fesetround(saved);
        EXPECT_DOUBLE_EQ(tab.Find({Part::i2, 1})->width, 278);
        EXPECT_DOUBLE_EQ(tab.Find({Part::i2, 2})->width, 472);
        EXPECT_DOUBLE_EQ(tab.Find({Part::i1, 2})->left, 30 + 278 - 15 + 30);
    }
}

} // namespace
} // namespace zelvaro
