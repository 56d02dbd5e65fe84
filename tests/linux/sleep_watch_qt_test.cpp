// The wake from sleep as logind announces it, on the test's own bus with
// the test's own logind: only PrepareForSleep(false) is a resume.
#include "engine/session_activity_qt.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <gtest/gtest.h>

#include "linux/fake_services.h"

#include <unistd.h>

namespace zelvaro::test {
namespace {

class SleepWatchTest : public WithQtApp, public ::testing::Test {};

TEST_F(SleepWatchTest, OnlyTheWakeIsAResumeAndEachWakeIsOne) {
    // The private bus stands for the system bus, under a connection of the
    // test's own, whatever other tests of this process connected before.
    UsePrivateBus();
    const QDBusConnection bus = QDBusConnection::connectToBus(
        QString::fromStdString(PrivateBus::Address()), "sleep-watch-test");
    LineProcess logind(ZELVARO_FAKE_LOGIND, {});
    SleepWatch watch(bus);
    int resumed = 0;
    watch.resumed = [&resumed] { ++resumed; };
    // A call to logind after each signal: its reply comes after the signal,
    // so once it is in and the events are handed out, the signal was heard.
    const auto settle = [&bus] {
        QDBusMessage ask =
            QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                           "org.freedesktop.login1.Manager", "GetSessionByPID");
        ask << static_cast<uint>(getpid());
        EXPECT_EQ(QDBusConnection(bus).call(ask).type(), QDBusMessage::ReplyMessage);
        QCoreApplication::processEvents();
    };
    settle();
    const struct {
        const char* line;
        int resumes; // heard once logind sent it
    } steps[] = {{"sleep yes", 0}, {"sleep no", 1}, {"sleep yes", 1}, {"sleep no", 2}};
    for (const auto& step : steps) {
        static_cast<void>(logind.Tell(step.line, step.line));
        settle();
        EXPECT_EQ(resumed, step.resumes) << step.line;
    }
}

} // namespace
} // namespace zelvaro::test
