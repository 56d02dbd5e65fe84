#include "window/countdown_ring_qt.h"

#include <QCursor>
#include <QPainter>
#include <QRegion>

#include <algorithm>

#include "support/twips.h"
#include "window/click_bar.h"

namespace zelvaro {

CountdownRingQt::CountdownRingQt(int dpi)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus) {
    // Named so that a window list or a test can tell it apart.
    setWindowTitle("Zelvaro ring");
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    const int side = TwipsToPixels(kRingTwips, dpi);
    setFixedSize(side, side);
    // Without a compositor a translucent window shows black: the window is
    // cut to the ring's shape so that only the ring covers what lies below.
    const int pen = std::max(2, side / 8);
    setMask(QRegion(0, 0, side, side, QRegion::Ellipse)
                .subtracted(QRegion(pen, pen, side - 2 * pen, side - 2 * pen, QRegion::Ellipse)));
}

void CountdownRingQt::Show(std::optional<float> share) {
    if (share == share_) return;
    share_ = share;
    if (!share) {
        hide();
        return;
    }
    const QPoint at = QCursor::pos();
    move(at.x() - width() / 2, at.y() - height() / 2);
    if (!isVisible()) show();
    update();
}

void CountdownRingQt::paintEvent(QPaintEvent*) {
    if (!share_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int pen = std::max(2, width() / 8);
    const QRectF ring = QRectF(rect()).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0);
    // The whole ring faint, the part passed strong, clockwise from the top.
    painter.setPen(QPen(QColor(255, 255, 255, 160), pen));
    painter.drawEllipse(ring);
    painter.setPen(QPen(QColor(0, 90, 200), pen, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(ring, 90 * 16, -static_cast<int>(RingSweep(*share_) * 16));
}

} // namespace zelvaro
