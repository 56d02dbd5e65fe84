// The tab strip as a Qt widget: it paints the model's elements in their
// stacking order and passes the mouse on to it; the list of all tabs opens
// as a QMenu.
#pragma once

#include <QWidget>

#include <map>
#include <memory>

#include "tabstrip/tab.h"

class QImage;

namespace zelvaro {

class TabViewQt : public QWidget, public PopupMenuHost {
public:
    // dpi turns the model's twips into this widget's pixels.
    TabViewQt(Tab& model, int dpi, QWidget* parent = nullptr);
    ~TabViewQt() override;
    TabViewQt(const TabViewQt&) = delete;
    TabViewQt& operator=(const TabViewQt&) = delete;

    void SetDpi(int dpi);
    int Dpi() const { return dpi_; }
    Tab& Model() const { return model_; }
    // The element under a pixel of the widget, as its centre decides.
    ElementId HitAt(QPoint pixel) const;
    int16_t PopupMenu(const TabMenu& items, double left, double top) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    const QImage& ImageOf(const PixmapPtr& picture);
    QRect Pixels(const Element& e) const;

    Tab& model_;
    int dpi_;
    std::map<const Pixmap*, std::pair<PixmapPtr, std::unique_ptr<QImage>>> images_;
};

} // namespace zelvaro
