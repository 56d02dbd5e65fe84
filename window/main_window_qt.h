// frmMain as a Qt widget: the layout table's controls as Qt widgets placed
// at the screen's resolution, the labels painted on their containers, the
// banner, the tab strip view, and the keyboard rules of main_window_keys.
// The behaviour stays in MainWindow; this is only its view.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tabstrip/text_measurer_qt.h"
#include "window/label_hits.h"
#include "window/main_window.h"
#include "window/main_window_layout.h"

class QCheckBox;
class QLineEdit;
class QScrollBar;

namespace zelvaro {

class TabViewQt;
class PageWidget;

// Where a check box of the window draws its caption (it wraps there).
QRect CheckBoxCaptionRect(const QWidget* box);
// Where the percentage bar's thumb stands in it.
QRect ThumbRect(const QWidget* bar);

class MainWindowQt : public QWidget {
public:
    // dpi is the resolution the layout's twips are placed at.
    MainWindowQt(MainWindow& logic, Tab& tb, int dpi);
    ~MainWindowQt() override;
    MainWindowQt(const MainWindowQt&) = delete;
    MainWindowQt& operator=(const MainWindowQt&) = delete;

    int ToPixels(int32_t twips) const;
    QRect Pixels(const ControlLayout& c) const;
    // A change of the system, passed on to the window's logic; a resume
    // comes from the program, the rest from Qt's events.
    void SystemChanged(SystemEvent event);
    // A one-line notice across the banner (the pointer cannot be reached).
    void SetNotice(const std::string& text);
    // Raised when the window is minimised or comes back, and after a close
    // the user agreed to.
    std::function<void()> stateChanged;
    std::function<void()> closed;

    // The native view of a control of the table; null for painted labels.
    QWidget* ChildWidget(ControlRef ref) const;
    std::optional<ControlRef> FocusedControl() const;
    TabViewQt* TabView() const { return tabView_; }
    // The label's current caption, and its painted rectangle in its container.
    std::string LabelCaption(const ControlLayout& c) const;
    QFont LabelFont(TextFont font) const;
    QColor Colour(ColourRole designed, int8_t page) const;
    // Paints the labels of a container (kOnWindow or a page).
    void PaintLabels(QPainter& painter, int8_t page) const;
    // A press and a release on the same label of a page is its Click.
    void LabelPress(int8_t page, QPoint at);
    void LabelRelease(int8_t page, QPoint at);
    void LabelDoublePress(int8_t page, QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void CreateChildren();
    // Makes the rows that wait for the More page's first show, or the others.
    void MakeRows(bool onFirstShow);
    void MakePage(const ControlLayout& c);
    // Makes the widget of one row of the table on its container.
    void MakeWidget(const ControlLayout& c);
    // Brings the More page forward, making it and its controls the first time.
    void ShowMorePage();
    // The row of the layout table c is.
    static std::size_t Row(const ControlLayout& c);
    void Bind(const ControlLayout& c, QWidget* widget);
    Label* LabelModel(ControlRef ref) const;
    void AddLabel(const ControlLayout& c);
    void KeepFocusInSight();
    // A page's or a check box's colours, as the page colours are now.
    void ColourControl(const ControlLayout& c, QWidget* widget) const;

    MainWindow& logic_;
    Tab& tb_;
    int dpi_;
    // Sizes the version label as it is drawn.
    QtTextMeasurer measurer_{dpi_};
    QImage banner_;
    std::string notice_;
    std::array<PageWidget*, kPageCount> pages_{};
    TabViewQt* tabView_ = nullptr;
    // The widget of each row of the layout table; null for painted labels.
    std::vector<QWidget*> children_ = std::vector<QWidget*>(MainWindowLayout().size());
    LabelHits hits_;
    bool systemColours_ = false;
    bool updating_ = false;
};

} // namespace zelvaro
