// The click bar as a Qt window: a small tool window kept above the others
// that never takes the keyboard focus, with the model's five buttons.
#pragma once

#include <QWidget>

#include <array>
#include <optional>

#include "window/main_window.h"

class QPushButton;

namespace zelvaro {

class ClickBarQt : public QWidget {
public:
    // The window's logic must outlive the bar.
    explicit ClickBarQt(MainWindow& logic, const QIcon& icon);
    ~ClickBarQt() override;
    ClickBarQt(const ClickBarQt&) = delete;
    ClickBarQt& operator=(const ClickBarQt&) = delete;

    QPushButton* Button(std::size_t index) const { return buttons_[index]; }
    // Shows the model: shown while its option is on, the pressed button, the use.
    void Update();

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void TellPlace();
    // Keeps where the user left the bar, once it was moved from where it was put.
    void KeepPlace();

    MainWindow& logic_;
    std::array<QPushButton*, kClickBarButtons.size()> buttons_{};
    std::optional<QPoint> placed_;
};

} // namespace zelvaro
