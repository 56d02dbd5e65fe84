// The texts that name the auto-click key: the box's, and the line that says
// another program holds it.
#include "window/main_window_layout.h"
#include "window/more_options.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zelvaro::test {
namespace {

// F10 gives the box the text it has always had; another key takes its place.
TEST(AutoClickTexts, TheAutoClickBoxNamesTheKey) {
    const auto& rows = MainWindowLayout();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const ControlLayout& c) {
        return c.ref.name == ControlName::chkEnable && c.ref.index == 3;
    });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(AutoClickCaption("F10"), row->caption);
    EXPECT_EQ(AutoClickCaption("Ctrl+Alt+K"),
              "Auto-click the mouse left button when Ctrl+Alt+K is pressed");
}

TEST(AutoClickTexts, AKeyHeldElsewhereIsSaidInOneLineThatNamesIt) {
    EXPECT_EQ(KeyHeldElsewhereLine("F10").find('\n'), std::string::npos);
    EXPECT_NE(KeyHeldElsewhereLine("Ctrl+Alt+K").find("Ctrl+Alt+K"), std::string::npos);
}

} // namespace
} // namespace zelvaro::test
