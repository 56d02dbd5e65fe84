// The numbers the window's Windows layer hands to MessageBoxA and reads back.
#include <gtest/gtest.h>

#include "app/main_window_platform_win32.h"

namespace zelvaro::test {
namespace {

TEST(QuitQuestionNumbers, YesNoWithAWarningIcon) {
    // MB_YESNO (4) | MB_ICONWARNING (0x30).
    EXPECT_EQ(MessageBoxStyle(MessageStyle::YesNoWarning), 52u);
}

TEST(QuitQuestionNumbers, OnlyIdYesIsYes) {
    struct Case {
        int button;
        MessageAnswer answer;
    };
    // IDYES, IDNO, IDCANCEL, IDOK, and 0 for a box that could not be shown.
    const Case cases[] = {{6, MessageAnswer::Yes},
                          {7, MessageAnswer::No},
                          {2, MessageAnswer::No},
                          {1, MessageAnswer::No},
                          {0, MessageAnswer::No}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(AnswerOf(c.button), c.answer);
    }
}

} // namespace
} // namespace zelvaro::test
