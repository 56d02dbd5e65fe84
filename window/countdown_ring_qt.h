// The countdown ring on X11: a small translucent window around the pointer,
// drawn above every window, that takes no input and never the focus.
#pragma once

#include <QWidget>

#include <optional>

namespace zelvaro {

class CountdownRingQt : public QWidget {
public:
    // dpi scales the ring's size.
    explicit CountdownRingQt(int dpi);

    // A step of the rest: shown around the pointer and filled to the share;
    // hidden when none.
    void Show(std::optional<float> share);
    std::optional<float> Share() const { return share_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<float> share_;
};

} // namespace zelvaro
