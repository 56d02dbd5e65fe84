// The Qt view of the main window over the real MainWindow logic, with
// recorded settings: controls placed from the twips table at the resolution,
// user actions reaching the model, the tab strip choosing pages, captions
// that fit their controls.
#include "window/main_window_qt.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "linux/qt_app.h"
#include "support/colour_qt.h"
#include "support/fonts_qt.h"
#include "support/twips.h"
#include "tabstrip/tab_view_qt.h"
#include "tabstrip/tab_view_rules.h"
#include "tabstrip/text_measurer_qt.h"
#include "unit/window/main_window_world.h"
#include "window/scroll_action.h"
#include "window/window_view_rules.h"

namespace zelvaro::test {
namespace {

class MainWindowQtTest : public WithQtApp, public ::testing::TestWithParam<int> {
protected:
    MainWindowQtTest() {
        EXPECT_TRUE(logic.Load());
        view = std::make_unique<MainWindowQt>(logic, tb, GetParam());
        view->show();
        settings.writes.clear();
    }

    const ControlLayout& Row(ControlName name, int16_t index) const {
        for (const ControlLayout& c : MainWindowLayout())
            if (c.ref == ControlRef{name, index}) return c;
        throw std::logic_error("no such row");
    }

    CallLog log;
    RecordingSettings settings{log};
    FakeWindowPlatform platform{log};
    IdleEnginePlatform engine;
    QtTextMeasurer measurer{GetParam()};
    Tab tb{measurer};
    MainWindow logic{platform, settings, tb, engine};
    std::unique_ptr<MainWindowQt> view;
};

// Every control with a widget stands where the portable rule places its
// row: the same pixels as on Windows (txtAC's bottom at 144 DPI is 89).
TEST_P(MainWindowQtTest, ControlsStandWhereTheTableSaysAtTheResolution) {
    const int dpi = GetParam();
    EXPECT_EQ(view->width(), TwipsToPixels(kClientWidth, dpi));
    EXPECT_EQ(view->height(), TwipsToPixels(kClientHeight, dpi));
    int checked = 0;
    for (const ControlLayout& c : MainWindowLayout()) {
        const QWidget* widget = view->ChildWidget(c.ref);
        if (widget == nullptr) continue;
        const PixelRect want = ControlPixels(c, dpi);
        const QRect r = widget->geometry();
        EXPECT_EQ(PixelRect({r.left(), r.top(), r.right() + 1, r.bottom() + 1}), want)
            << int(c.ref.name) << "/" << c.ref.index;
        ++checked;
    }
    EXPECT_GT(checked, 8);
    if (dpi == 144) {
        EXPECT_EQ(view->ChildWidget({ControlName::txtAC, 0})->geometry().bottom() + 1, 89);
    }
}

// The changes of the system Qt tells of reach the window's logic as their
// rule says: a new locale reads the delay in the new notation, a new
// palette too dark for white pages turns them to the desktop's window colour.
TEST_P(MainWindowQtTest, SystemChangesReachTheWindow) {
    logic.txtAC.SetText("1.500");
    EXPECT_EQ(logic.ACC2(), 2);
    platform.format = NumberFormat{',', '.'};
    QEvent locale(QEvent::LocaleChange);
    QCoreApplication::sendEvent(view.get(), &locale);
    EXPECT_EQ(logic.ACC2(), 1500);

    QWidget* page = view->ChildWidget({ControlName::TBPage, 0});
    QWidget* box = view->ChildWidget({ControlName::chkEnable, 0});
    ASSERT_EQ(page->palette().color(QPalette::Window), QColor(Qt::white));
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(20, 20, 60));
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    QApplication::setPalette(dark);
    const QColor window = ResolveQtColour(RoleColour(ColourRole::Window));
    EXPECT_NE(window, QColor(Qt::white));
    EXPECT_EQ(page->palette().color(QPalette::Window), window);
    EXPECT_EQ(box->palette().color(QPalette::Window), window);
    QApplication::setPalette(before);
    EXPECT_EQ(page->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(Qt::white));
}

// The More page and its controls are made when the page is first shown,
// stand where the table says, take Tab in its order and reach their options.
TEST_P(MainWindowQtTest, TheMorePageIsMadeWhenFirstShown) {
    const int dpi = GetParam();
    const ControlRef made[] = {{ControlName::TBPage, 4},
                               {ControlName::txtRadius, 0},
                               {ControlName::chkMore, 0},
                               {ControlName::chkMore, 1}};
    for (const ControlRef ref : made)
        EXPECT_EQ(view->ChildWidget(ref), nullptr) << int(ref.name);
    tb.Click({Part::l1, 5});
    EXPECT_EQ(logic.FrontPage(), 4);
    for (const ControlRef ref : made) {
        QWidget* w = view->ChildWidget(ref);
        ASSERT_NE(w, nullptr) << int(ref.name);
        EXPECT_TRUE(w->isVisible()) << int(ref.name);
        const ControlLayout& c = Row(ref.name, ref.index);
        EXPECT_EQ(w->geometry().topLeft(),
                  QPoint(TwipsToPixels(c.left, dpi), TwipsToPixels(c.top, dpi)));
    }
    // The page is the topmost of the window's children under its centre.
    const QWidget* page = view->ChildWidget({ControlName::TBPage, 4});
    const QWidget* hit = view->childAt(page->geometry().center());
    EXPECT_TRUE(hit == page || page->isAncestorOf(hit));
    EXPECT_EQ(view->ChildWidget({ControlName::txtRadius, 0})->accessibleName(), "Radius");

    // Shown again, it is the same page.
    tb.Click({Part::l1, 1});
    tb.Click({Part::l1, 5});
    EXPECT_EQ(view->ChildWidget({ControlName::TBPage, 4}), page);

    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->TabView()->setFocus();
    const ControlRef walk[] = {{ControlName::TBPage, 4},
                               {ControlName::txtRadius, 0},
                               {ControlName::chkMore, 0},
                               {ControlName::chkMore, 1},
                               {ControlName::Tb, 0}};
    for (const ControlRef ref : walk) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(view->FocusedControl(), ref) << int(ref.name);
    }

    auto* edit = static_cast<QLineEdit*>(view->ChildWidget({ControlName::txtRadius, 0}));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "77");
    // Leaving the box shows the value in range.
    view->TabView()->setFocus();
    EXPECT_EQ(edit->text(), "50");
    static_cast<QCheckBox*>(view->ChildWidget({ControlName::chkMore, 1}))->click();
    EXPECT_EQ(settings.writes,
              (Writes{{"DWELLRADIUS", "7"}, {"DWELLRADIUS", "50"}, {"CLICKBAR", "1"}}));
}

TEST_P(MainWindowQtTest, UserActionsReachTheModelAndItsSettings) {
    auto* box = static_cast<QCheckBox*>(view->ChildWidget({ControlName::chkEnable, 1}));
    box->click();
    EXPECT_EQ(logic.chkEnable[1].Value(), 1);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_TRUE(logic.TimZOR[1].Enabled());
    box->click();
    // A three-state box goes back to cleared, never to greyed.
    EXPECT_EQ(logic.chkEnable[1].Value(), 0);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);

    auto* bar = static_cast<QScrollBar*>(view->ChildWidget({ControlName::ScrACC, 0}));
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(logic.ScrACC.Value(), 25);
    EXPECT_EQ(logic.lblChngPC.Caption(), "25%");
    EXPECT_EQ(logic.chkEnable[0].Value(), 1);

    auto* edit = static_cast<QLineEdit*>(view->ChildWidget({ControlName::txtAC, 0}));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "x");
    // No number: the delay's handler puts the default back, as on Windows,
    // which writes it from the nested Change and again from the outer one.
    EXPECT_EQ(logic.txtAC.Text(), "750");
    EXPECT_EQ(edit->text(), "750");
    const Writes expected{{"CHK1", "1"},
                          {"CHK1", "0"},
                          {"CHK0", "1"},
                          {"SPEED", "25"},
                          {"AUTOcLICKTIME", "750"},
                          {"AUTOcLICKTIME", "750"}};
    EXPECT_EQ(settings.writes, expected);
}

TEST_P(MainWindowQtTest, AClickOnATabBringsItsPageToTheFront) {
    TabViewQt* strip = view->TabView();
    const Element* caption = tb.Find({Part::l1, 3});
    ASSERT_NE(caption, nullptr);
    const double tpp = TwipsPerPixel(GetParam());
    const QPoint centre(static_cast<int>((caption->left + caption->width / 2) / tpp),
                        static_cast<int>((caption->top + caption->height / 2) / tpp));
    EXPECT_EQ(strip->HitAt(centre), (ElementId{Part::l1, 3}));
    QTest::mouseClick(strip, Qt::LeftButton, {}, centre);
    EXPECT_EQ(logic.FrontPage(), 2);
    // The front page is the topmost of the window's children under the point.
    const QWidget* page = view->ChildWidget({ControlName::TBPage, 2});
    const QWidget* hit = view->childAt(page->geometry().center());
    EXPECT_TRUE(hit == page || page->isAncestorOf(hit));
}

// The strip's view passes presses and releases on; the strip decides that
// only a release on the element pressed is a click.
TEST_P(MainWindowQtTest, OnlyAPressAndAReleaseOnOneTabChooseIt) {
    TabViewQt* strip = view->TabView();
    const auto centre = [&](int16_t k) {
        const PixelRect r = ElementPixels(*tb.Find({Part::l1, k}), GetParam());
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    const struct {
        int16_t pressed, released;
        int8_t front; // the page in front after the release
    } cases[] = {{3, 2, 0}, {3, 3, 2}, {2, 4, 2}, {4, 4, 3}};
    for (const auto& c : cases) {
        QTest::mousePress(strip, Qt::LeftButton, {}, centre(c.pressed));
        QTest::mouseRelease(strip, Qt::LeftButton, {}, centre(c.released));
        EXPECT_EQ(logic.FrontPage(), c.front) << c.pressed << " to " << c.released;
    }
}

// The rows of an image that hold ink (a pixel darker than mid grey).
std::vector<bool> InkRows(const QImage& image) {
    std::vector<bool> rows(static_cast<std::size_t>(image.height()), false);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) rows[static_cast<std::size_t>(y)] = true;
    return rows;
}

// The first rows of each band of rows with ink.
std::vector<int> BandTops(const std::vector<bool>& rows) {
    std::vector<int> tops;
    for (std::size_t y = 0; y < rows.size(); ++y)
        if (rows[y] && (y == 0 || !rows[y - 1])) tops.push_back(static_cast<int>(y));
    return tops;
}

int DarkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++n;
    return n;
}

// The pixels of tab k's caption as the strip paints them now.
QImage CaptionImage(TabViewQt* strip, const Tab& tb, int16_t k, int dpi) {
    const Element* caption = tb.Find({Part::l1, k});
    EXPECT_NE(caption, nullptr);
    if (caption == nullptr) return {};
    const int left = TwipsToPixels(caption->left, dpi);
    const int top = TwipsToPixels(caption->top, dpi);
    return strip
        ->grab(QRect(left, top, TwipsToPixels(caption->left + caption->width, dpi) - left,
                     TwipsToPixels(caption->top + caption->height, dpi) - top))
        .toImage();
}

TEST_P(MainWindowQtTest, NoCaptionIsCut) {
    // Measured as the view lays the captions out, with the lines GDI makes.
    // The More page is made when first shown.
    tb.Click({Part::l1, 5});
    for (const ControlLayout& c : MainWindowLayout()) {
        if (c.caption.empty() || c.kind == ControlKind::PagePanel) continue;
        const QRect r = view->Pixels(c);
        const QString caption =
            QString::fromUtf8(c.caption.data(), static_cast<qsizetype>(c.caption.size()));
        if (c.kind == ControlKind::CheckBox) {
            QWidget* box = view->ChildWidget(c.ref);
            const QRect room = CheckBoxCaptionRect(box);
            const QRect needed =
                GdiTextRect(box->font(), room, caption, {.centreVertically = true});
            EXPECT_LE(needed.right(), room.right()) << c.caption;
            // Two lines may take more than the box's height, as on Windows,
            // where the room above the capitals and below the baselines goes
            // first: the capitals of the first line and the baseline of the
            // last stay inside.
            const LineMetrics lines = GdiLines(box->font());
            const int first = needed.top() + lines.ascent;
            const int last = first + (needed.height() / lines.height - 1) * lines.height;
            EXPECT_GE(first - QFontMetrics(box->font()).capHeight(), room.top()) << c.caption;
            EXPECT_LE(last, room.bottom() + 1) << c.caption;
            continue;
        }
        if (c.kind != ControlKind::Label || c.ref.name == ControlName::lblVER) continue;
        const QRect needed = GdiTextRect(view->LabelFont(c.looks.font), r,
                                         QString::fromStdString(view->LabelCaption(c)), {});
        EXPECT_LE(needed.bottom(), r.bottom()) << c.caption;
        EXPECT_LE(needed.right(), r.right()) << c.caption;
    }
}

TEST_P(MainWindowQtTest, WrappedLinesStepByTheFontsGdiLines) {
    // "...get you" over "banned.": descenders above, ascenders below.
    const ControlLayout& c = Row(ControlName::Label2, 3);
    QWidget* page = view->ChildWidget({ControlName::TBPage, 0});
    const QImage label = page->grab(view->Pixels(c)).toImage();
    const LineMetrics lines = GdiLines(view->LabelFont(c.looks.font));
    const std::vector<int> tops = BandTops(InkRows(label));
    ASSERT_EQ(tops.size(), 2u) << "the lines touch";
    EXPECT_EQ(tops[1] - tops[0], lines.height);
    // 9 pt Tahoma's lines as GDI makes them: 14 pixels at 96 DPI, 22 at 144.
    EXPECT_EQ(lines.height, GetParam() == 96 ? 14 : 22);
    // The caption's top is where GDI puts it: its tallest letters one or two
    // pixels below the label's top, as the ascent holds the accents' room.
    EXPECT_GE(tops[0], 1);
    EXPECT_LE(tops[0], lines.ascent / 4 + 1);
}

TEST_P(MainWindowQtTest, LabelsBesideTheTextBoxShareItsTextsTop) {
    QWidget* page = view->ChildWidget({ControlName::TBPage, 1});
    const auto* edit = static_cast<QLineEdit*>(view->ChildWidget({ControlName::txtAC, 0}));
    const QImage shown = page->grab().toImage();
    // The ink of "After:", "750" and "milliseconds", each in its own columns.
    const auto topOf = [&](QRect r) {
        const std::vector<int> tops = BandTops(InkRows(shown.copy(r)));
        return tops.empty() ? -1 : r.top() + tops.front();
    };
    const QRect box = edit->geometry();
    const QRect after = view->Pixels(Row(ControlName::Label1, 1))
                            .intersected(QRect(0, 0, box.left(), shown.height()));
    const QRect unit = view->Pixels(Row(ControlName::Label1, 2))
                           .intersected(QRect(box.right() + 1, 0, shown.width(), shown.height()));
    const int text = topOf(box.adjusted(3, 3, -3, -3));
    ASSERT_GT(text, 0);
    // Windows puts the box's digits up to 2 pixels below the labels' capitals.
    EXPECT_LE(topOf(after), text);
    EXPECT_GE(topOf(after), text - 2);
    EXPECT_EQ(topOf(unit), topOf(after));
}

TEST_P(MainWindowQtTest, ThumbIsTheSystemsSmallSquare) {
    QWidget* bar = view->ChildWidget({ControlName::ScrACC, 0});
    EXPECT_EQ(ThumbRect(bar).width(), ThumbPixels(GetParam()));
    const int atStart = ThumbRect(bar).left();
    logic.ScrACC.UserChange(50);
    EXPECT_GT(ThumbRect(bar).left(), atStart + bar->width() / 2);
    EXPECT_EQ(ThumbRect(bar).width(), ThumbPixels(GetParam()));
}

TEST_P(MainWindowQtTest, FocusShowsOnThePageAndTheScrollBar) {
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    for (const ControlRef ref :
         {ControlRef{ControlName::TBPage, 0}, ControlRef{ControlName::ScrACC, 0}}) {
        QWidget* widget = view->ChildWidget(ref);
        view->TabView()->setFocus();
        const QImage plain = widget->grab().toImage();
        widget->setFocus();
        ASSERT_TRUE(widget->hasFocus());
        EXPECT_GT(DarkPixels(widget->grab().toImage()), DarkPixels(plain) + 8) << int(ref.name);
    }
}

TEST_P(MainWindowQtTest, StripCaptionsShowTheirLettersWholeAndTheFrontOneBold) {
    TabViewQt* strip = view->TabView();
    const int dpi = GetParam();
    // The list glyph at the band's right end.
    const Element* glyph = tb.Find({Part::lblAllTabs, 0});
    ASSERT_NE(glyph, nullptr);
    const int gl = TwipsToPixels(glyph->left, dpi);
    const int gt = TwipsToPixels(glyph->top, dpi);
    const QRect glyphBox(gl, gt, TwipsToPixels(glyph->left + glyph->width, dpi) - gl,
                         TwipsToPixels(glyph->top + glyph->height, dpi) - gt);
    EXPECT_GE(DarkPixels(strip->grab(glyphBox).toImage()), 3);
    // The focus rectangle goes round a caption's edges: the letters keep clear of them.
    for (int16_t k = 1; k <= 4; ++k) {
        const QImage caption = CaptionImage(strip, tb, k, dpi);
        const std::vector<bool> rows = InkRows(caption);
        ASSERT_GE(rows.size(), 3u);
        EXPECT_FALSE(rows.front()) << k;
        EXPECT_FALSE(rows.back()) << k;
        EXPECT_TRUE(std::find(rows.begin(), rows.end(), true) != rows.end()) << k;
    }
    // The chosen tab's caption is bold: more ink than the same caption plain.
    const int plain = DarkPixels(CaptionImage(strip, tb, 2, dpi));
    tb.Click({Part::l1, 2});
    EXPECT_GT(DarkPixels(CaptionImage(strip, tb, 2, dpi)), plain * 5 / 4);
}

TEST_P(MainWindowQtTest, CheckBoxesPaintTheirBandInThePagesColour) {
    for (int16_t i = 0; i < 4; ++i) {
        QWidget* box = view->ChildWidget({ControlName::chkEnable, i});
        const QWidget* page = box->parentWidget();
        const QImage band = box->grab().toImage();
        // The far right top corner holds neither the indicator nor the caption.
        const QColor corner = band.pixelColor(band.width() - 2, 1);
        EXPECT_EQ(corner, page->palette().color(QPalette::Window)) << i;
        EXPECT_EQ(corner, QColor(Qt::white)) << i;
    }
}

// A key held as a person holds it, sent where the keyboard's focus is.
void Hold(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyPress(focus, key);
    QTest::qWait(150);
    QTest::keyRelease(QApplication::focusWidget(), key);
}

TEST_P(MainWindowQtTest, KeysOnTheFocusedScrollBarStepAsOnWindows) {
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    auto* bar = static_cast<QScrollBar*>(view->ChildWidget({ControlName::ScrACC, 0}));
    bar->setFocus();
    ASSERT_TRUE(bar->hasFocus());
    const struct {
        Qt::Key key;
        int32_t after; // from 30
    } cases[] = {
        {Qt::Key_Right, 31},    {Qt::Key_Left, 29},  {Qt::Key_Down, 31}, {Qt::Key_Up, 29},
        {Qt::Key_PageDown, 50}, {Qt::Key_PageUp, 5}, {Qt::Key_Home, 0},  {Qt::Key_End, 50},
    };
    for (const auto& c : cases) {
        logic.ScrACC.UserChange(30);
        Hold(c.key);
        EXPECT_EQ(logic.ScrACC.Value(), c.after) << QTest::toString(c.key);
        EXPECT_EQ(bar->value(), c.after) << QTest::toString(c.key);
        EXPECT_EQ(logic.lblChngPC.Caption(), std::to_string(c.after) + "%");
    }
    // Right, Right, Left: one step each, never two for one press.
    logic.ScrACC.UserChange(30);
    Hold(Qt::Key_Right);
    Hold(Qt::Key_Right);
    EXPECT_EQ(logic.ScrACC.Value(), 32);
    Hold(Qt::Key_Left);
    EXPECT_EQ(logic.ScrACC.Value(), 31);
    EXPECT_EQ(settings.stored["SPEED"], "31");
}

TEST_P(MainWindowQtTest, KeysOnTheFocusedTabStripChooseTabsAsOnWindows) {
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    const struct {
        int16_t from; // the tab in front before the key
        Qt::Key key;
        int8_t page; // the page in front after it
    } cases[] = {
        {1, Qt::Key_Right, 1},
        {4, Qt::Key_Right, 4},
        {5, Qt::Key_Right, 4},
        {5, Qt::Key_Left, 3},
        {3, Qt::Key_Left, 1},
        {1, Qt::Key_Left, 0},
        {2, Qt::Key_Home, 0},
        {2, Qt::Key_End, 4},
        // Up and Down are no page keys on the strip.
        {2, Qt::Key_Down, 1},
        {2, Qt::Key_Up, 1},
    };
    for (const auto& c : cases) {
        tb.Click({Part::l1, c.from});
        view->TabView()->setFocus();
        ASSERT_TRUE(view->TabView()->hasFocus());
        Hold(c.key);
        EXPECT_EQ(logic.FrontPage(), c.page) << QTest::toString(c.key) << " from " << c.from;
        EXPECT_EQ(tb.ActiveTab(), c.page + 1) << QTest::toString(c.key) << " from " << c.from;
        // The focus stays on the strip, so the next key goes there too.
        EXPECT_TRUE(view->TabView()->hasFocus());
    }
}

TEST_P(MainWindowQtTest, FocusRectangleStandsOnTheFrontCaption) {
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    TabViewQt* strip = view->TabView();
    auto* other = view->ChildWidget({ControlName::chkEnable, 0});
    other->setFocus();
    const QImage plain = CaptionImage(strip, tb, 1, GetParam());
    // Right after start no tab is chosen yet, and the first one is in front.
    ASSERT_EQ(tb.ActiveTab(), 0);
    const QImage second = CaptionImage(strip, tb, 2, GetParam());
    strip->setFocus();
    EXPECT_NE(CaptionImage(strip, tb, 1, GetParam()), plain);
    EXPECT_EQ(CaptionImage(strip, tb, 2, GetParam()), second);

    tb.Click({Part::l1, 3});
    strip->setFocus();
    const QImage focused = CaptionImage(strip, tb, 3, GetParam());
    other->setFocus();
    EXPECT_NE(CaptionImage(strip, tb, 3, GetParam()), focused);
}

INSTANTIATE_TEST_SUITE_P(Dpi, MainWindowQtTest, ::testing::Values(96, 144));

} // namespace
} // namespace zelvaro::test
