// Measuring the captions again (the window moved to a monitor of another
// scale) lays the strip out as a strip made at that scale from the start.
#include "tabstrip/tab.h"
#include "unit/tabstrip/tab_test_support.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

// Letters whose width in twips changes a little with the resolution, as
// whole pixels of a font at another size do.
class ScaledMeasurer : public TextMeasurer {
public:
    double scale = 1.0;
    TextSize Measure(std::string_view text, const FontSpec& font) override {
        const double letter = font.bold ? FixedMeasurer::kBoldLetter : FixedMeasurer::kLetter;
        return {static_cast<double>(text.size()) * letter * scale, FixedMeasurer::kHeight * scale};
    }
};

void Build(Tab& tab, int16_t active) {
    tab.Resize(6000, 4000);
    tab.AddTabs({"Accelerator", "Dwell click", "AutoClick", "About"});
    if (active != 0) tab.ActiveTab(active);
}

TEST(TabRemeasure, GivesTheLayoutOfAStripMadeAtTheNewScale) {
    for (const int16_t active : {int16_t{0}, int16_t{2}}) {
        ScaledMeasurer moved;
        Tab tab(moved);
        Build(tab, active);
        moved.scale = 1.1;
        tab.Remeasure();

        ScaledMeasurer fresh;
        fresh.scale = 1.1;
        Tab expected(fresh);
        Build(expected, active);

        ASSERT_EQ(tab.StackingOrder(), expected.StackingOrder());
        for (const ElementId id : expected.StackingOrder()) {
            const Element* got = tab.Find(id);
            const Element* want = expected.Find(id);
            ASSERT_NE(got, nullptr);
            EXPECT_DOUBLE_EQ(got->left, want->left) << ::testing::PrintToString(id);
            EXPECT_DOUBLE_EQ(got->top, want->top) << ::testing::PrintToString(id);
            EXPECT_DOUBLE_EQ(got->width, want->width) << ::testing::PrintToString(id);
            EXPECT_DOUBLE_EQ(got->height, want->height) << ::testing::PrintToString(id);
        }
    }
}

} // namespace
} // namespace zelvaro::test
