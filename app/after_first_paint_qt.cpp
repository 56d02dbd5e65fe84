#include "app/after_first_paint_qt.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace zelvaro {

namespace {

// Watches the window's paint events; a child of the window, so it goes with it.
class FirstPaintWaiter final : public QObject {
public:
    FirstPaintWaiter(QWidget& window, std::function<void()> start, int fallbackMs)
        : QObject(&window), start_(std::move(start)) {
        window.installEventFilter(this);
        fallback_.setSingleShot(true);
        QObject::connect(&fallback_, &QTimer::timeout, this, [this] { Run(); });
        fallback_.start(fallbackMs);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The paint is on the screen once the event loop is back, so the
        // work starts from there, not inside the paint.
        if (event->type() == QEvent::Paint && !queued_) {
            queued_ = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { Run(); });
        }
        return false;
    }

private:
    void Run() {
        if (done_) return;
        done_ = true;
        fallback_.stop();
        parent()->removeEventFilter(this);
        const std::function<void()> start = std::move(start_);
        deleteLater();
        start();
    }

    std::function<void()> start_;
    QTimer fallback_;
    bool queued_ = false;
    bool done_ = false;
};

} // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> start, int fallbackMs) {
    new FirstPaintWaiter(window, std::move(start), fallbackMs);
}

} // namespace zelvaro
