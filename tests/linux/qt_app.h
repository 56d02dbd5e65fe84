// One QApplication for the Qt tests of a process (offscreen platform).
#pragma once

#include <QApplication>
#include <QElapsedTimer>

#include <functional>

namespace zelvaro::test {

inline QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "zelvaro_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's thread storage is gone before statics are.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Runs the event loop until the condition holds or the time (ten seconds
// unless told) passes.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A base that makes the application before any member of the fixture.
struct WithQtApp {
    WithQtApp() { QtApp(); }
};

} // namespace zelvaro::test
