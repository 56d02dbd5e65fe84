// The icon menu's boxes over the real window: a choice is a click on the
// box, with its timer and its saved value, and the check mark is the box's.
#include "unit/window/main_window_world.h"
#include "window/window_boxes.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

class WindowBoxesTest : public MainWindowTest {
protected:
    WindowBoxes boxes{window};
};

TEST_F(WindowBoxesTest, AChoiceClicksItsBoxAndTheCheckIsTheBoxs) {
    settings.stored = {{"CHK3", "2"}};
    Start();
    const struct {
        TrayBox box;
        std::size_t index; // of the box and of its timer
        int16_t after;
        const char* write;
    } steps[] = {{TrayBox::Accelerator, 0, 1, "1"},
                 {TrayBox::DwellClick, 1, 1, "1"},
                 // A greyed box is not checked; a click selects it.
                 {TrayBox::AutoClick, 3, 1, "1"},
                 {TrayBox::DwellClick, 1, 0, "0"},
                 {TrayBox::Accelerator, 0, 0, "0"}};
    for (const auto& s : steps) {
        const bool was = boxes.Selected(s.box);
        EXPECT_EQ(was, window.chkEnable[s.index].Value() == 1);
        settings.writes.clear();
        boxes.Click(s.box);
        EXPECT_EQ(window.chkEnable[s.index].Value(), s.after) << s.index;
        EXPECT_EQ(boxes.Selected(s.box), s.after == 1);
        EXPECT_EQ(window.TimZOR[s.index].Enabled(), s.after == 1);
        EXPECT_EQ(settings.writes, (Writes{{"CHK" + std::to_string(s.index), s.write}}));
    }
    // "Double click" is no item of the menu and is left alone.
    EXPECT_EQ(window.chkEnable[2].Value(), 0);
}

} // namespace
} // namespace zelvaro::test
