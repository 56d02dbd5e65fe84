// The instance test against the real API: it sees a mutex held by another
// instance, and asking again keeps one mutex, not one per question.
#include "app/main_window_platform_win32.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

DWORD OpenHandles() {
    DWORD count = 0;
    EXPECT_TRUE(GetProcessHandleCount(GetCurrentProcess(), &count));
    return count;
}

TEST(InstanceTest, AskingAgainKeepsOneMutexAndStillFindsNoOtherInstance) {
    Win32WindowPlatform platform;
    EXPECT_FALSE(platform.AnotherInstanceRunning());
    const DWORD handles = OpenHandles();
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(platform.AnotherInstanceRunning()) << i;
        EXPECT_EQ(OpenHandles(), handles) << i;
    }
}

TEST(InstanceTest, FindsTheMutexOfAnInstanceAlreadyRunning) {
    Win32WindowPlatform first;
    ASSERT_FALSE(first.AnotherInstanceRunning());
    Win32WindowPlatform second;
    EXPECT_TRUE(second.AnotherInstanceRunning());
    EXPECT_TRUE(second.AnotherInstanceRunning());
}

TEST(InstanceTest, TheMutexGoesWithThePlatform) {
    {
        Win32WindowPlatform first;
        ASSERT_FALSE(first.AnotherInstanceRunning());
    }
    Win32WindowPlatform next;
    EXPECT_FALSE(next.AnotherInstanceRunning());
}

} // namespace
} // namespace zelvaro::test
