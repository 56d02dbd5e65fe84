// The instance test against the real API: it sees a mutex held by another
// instance, also one it may not open, and asking again keeps one mutex, not
// one per question.
#include "window/main_window_platform_win32.h"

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

// The program's mutex as a copy started as administrator leaves it for the
// others: a DACL that grants nobody anything.
UniqueKernelHandle MutexNobodyMayOpen() {
    ACL empty{};
    EXPECT_TRUE(InitializeAcl(&empty, sizeof empty, ACL_REVISION));
    SECURITY_DESCRIPTOR descriptor{};
    EXPECT_TRUE(InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
    EXPECT_TRUE(SetSecurityDescriptorDacl(&descriptor, TRUE, &empty, FALSE));
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
    UniqueKernelHandle mutex(CreateMutexA(&attributes, FALSE, kInstanceMutexName));
    EXPECT_NE(mutex.get(), nullptr);
    return mutex;
}

TEST(InstanceTest, AMutexItMayNotOpenIsAnotherInstance) {
    const UniqueKernelHandle elevated = MutexNobodyMayOpen();
    ASSERT_NE(elevated.get(), nullptr);
    // The system's own answer first, so that the test shows what it stands on.
    Win32InstanceMutex mutex;
    ASSERT_EQ(mutex.Create(), MutexAnswer::AccessDenied);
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
