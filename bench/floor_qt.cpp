// The floor of bench/startup_linux.sh: a plain Qt window of the program's
// size with the same widgets (four check boxes, a scroll bar, a text box and
// four page panels) in the same fonts, and nothing behind them, so that the
// program's start-up and memory can be read against what Qt itself costs.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>

#include <array>

#include "support/fonts_qt.h"

namespace {

// The program's client area in twips (window/main_window_layout.h).
constexpr int kWidthTwips = 5535;
constexpr int kHeightTwips = 5895;

// A white page that paints one line in each of the program's label fonts.
class Page : public QWidget {
public:
    Page(int dpi, QWidget* parent) : QWidget(parent), dpi_(dpi) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(zelvaro::ProgramFont("Verdana", 11.25, dpi_));
        painter.drawText(8, 20, "Zelvaro 1.5.5");
        painter.setFont(zelvaro::ProgramFont("Tahoma", 9, dpi_, false, true));
        painter.drawText(8, 40, "https://www.zelvaro.example/");
        painter.setFont(zelvaro::ProgramFont("Tahoma", 9, dpi_, true));
        painter.drawText(8, 60, "Accelerator");
    }

private:
    int dpi_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zelvaro::LoadProgramFonts();
    const int dpi = static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInch());
    const auto pixels = [dpi](int twips) { return twips * dpi / 1440; };

    QWidget window;
    window.setWindowTitle("Floor Qt");
    window.setFixedSize(pixels(kWidthTwips), pixels(kHeightTwips));
    const QFont font = zelvaro::ProgramFont("Tahoma", 9, dpi);
    const int pageTop = pixels(600);
    const QRect pageRect(0, pageTop, window.width(), window.height() - pageTop);

    std::array<Page*, 4> pages{};
    for (Page*& page : pages) {
        page = new Page(dpi, &window);
        page->setGeometry(pageRect);
    }
    const std::array<const char*, 4> captions{"Enable the accelerator", "Enable dwell click",
                                              "Double click", "Enable auto-click (F10)"};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* box = new QCheckBox(captions[i], pages[i]);
        box->setFont(font);
        box->setGeometry(pixels(240), pixels(1200), pixels(4800), pixels(400));
    }
    auto* bar = new QScrollBar(Qt::Horizontal, pages[0]);
    bar->setRange(0, 100);
    bar->setGeometry(pixels(240), pixels(1800), pixels(4800), pixels(255));
    auto* edit = new QLineEdit("750", pages[1]);
    edit->setFont(font);
    edit->setGeometry(pixels(240), pixels(1800), pixels(1200), pixels(300));
    pages[0]->raise();

    window.show();
    return QApplication::exec();
}
