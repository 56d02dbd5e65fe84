// The tests' own desktop services: a private D-Bus daemon, and helper
// processes (the fake portal, the fake logind) that speak one line at a
// time on their standard input and output.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "linux/qt_app.h"

namespace zelvaro::test {

// Runs the event loop for that long, as a person's hand holds a key.
inline void Hold(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    static_cast<void>(WaitFor([&] { return clock.elapsed() >= milliseconds; }, milliseconds + 50));
}

// The environment for a helper: no preloaded library of the test's own.
inline QProcessEnvironment HelperEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("LD_PRELOAD");
    return env;
}

// One dbus-daemon of the test process's own; it ends with the process,
// however that ends (killed at exit, and by the kernel if the test dies).
class PrivateBus {
public:
    // The bus's address, the daemon started at the first call.
    static const std::string& Address() {
        static PrivateBus bus;
        return bus.address_;
    }

private:
    PrivateBus() {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return;
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            static_cast<void>(prctl(PR_SET_PDEATHSIG, SIGTERM));
            if (getppid() != parent) _exit(1);
            dup2(out[1], STDOUT_FILENO);
            unsetenv("LD_PRELOAD");
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        char buffer[512];
        ssize_t n = 0;
        while (address_.find('\n') == std::string::npos &&
               (n = read(out[0], buffer, sizeof buffer)) > 0)
            address_.append(buffer, static_cast<size_t>(n));
        close(out[0]);
        while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r'))
            address_.pop_back();
        EXPECT_FALSE(address_.empty()) << "dbus-daemon did not start";
        static const pid_t started = pid_;
        std::atexit([] {
            ::kill(started, SIGTERM);
            static_cast<void>(waitpid(started, nullptr, 0));
        });
    }

    pid_t pid_ = -1;
    std::string address_;
};

// Points this process's session bus (and, where asked, its system bus) at
// the private one, before anything of Qt asks for a bus.
inline void UsePrivateBus(bool systemToo = false) {
    const std::string& address = PrivateBus::Address();
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    if (systemToo) setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1);
}

// A helper that answers in lines: "ready" once it is up, then what it did.
class LineProcess {
public:
    LineProcess(const QString& program, const QStringList& arguments) {
        process_.setProcessEnvironment(HelperEnvironment());
        process_.start(program, arguments);
        EXPECT_FALSE(Saw("ready").isEmpty())
            << program.toStdString() << ": " << process_.errorString().toStdString()
            << process_.readAllStandardError().toStdString();
    }
    ~LineProcess() {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(3000)) process_.kill();
        static_cast<void>(process_.waitForFinished(3000));
    }
    LineProcess(const LineProcess&) = delete;
    LineProcess& operator=(const LineProcess&) = delete;

    // The first line heard that starts so (waiting for it), empty if none.
    QString Saw(const QString& start, int milliseconds = 10000) {
        QString found;
        const auto heard = [&] {
            while (process_.canReadLine())
                lines_ << QString::fromUtf8(process_.readLine()).trimmed();
            for (qsizetype i = 0; i < lines_.size(); ++i)
                if (lines_[i].startsWith(start)) {
                    found = lines_.takeAt(i);
                    return true;
                }
            return false;
        };
        static_cast<void>(WaitFor(heard, milliseconds));
        return found;
    }
    // Sends a line and waits for its answer, which starts with answer.
    QString Tell(const QString& line, const QString& answer) {
        process_.write((line + "\n").toUtf8());
        static_cast<void>(process_.waitForBytesWritten(1000));
        const QString heard = Saw(answer);
        EXPECT_FALSE(heard.isEmpty()) << line.toStdString();
        return heard;
    }

private:
    QProcess process_;
    QStringList lines_;
};

} // namespace zelvaro::test
