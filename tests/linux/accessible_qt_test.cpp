// What Qt's AT-SPI bridge exports of the window, read through QAccessible
// as the bridge reads it: the tab strip as a page tab list of the four
// pages, whose press action chooses a page; the scroll bar and the text box
// named by the labels painted beside them.
#include <QAccessible>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "linux/qt_app.h"
#include "tabstrip/tab_accessible.h"
#include "tabstrip/tab_view_qt.h"
#include "tabstrip/text_measurer_qt.h"
#include "unit/window/main_window_world.h"
#include "window/main_window_qt.h"

namespace zelvaro::test {
namespace {

class AccessibleQtTest : public WithQtApp, public ::testing::Test {
protected:
    AccessibleQtTest() {
        EXPECT_TRUE(logic.Load());
        view = std::make_unique<MainWindowQt>(logic, tb, 96);
        view->show();
    }

    QAccessibleInterface* Of(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget);
    }

    CallLog log;
    RecordingSettings settings{log};
    FakeWindowPlatform platform{log};
    IdleEnginePlatform engine;
    QtTextMeasurer measurer{96};
    Tab tb{measurer};
    MainWindow logic{platform, settings, tb, engine};
    std::unique_ptr<MainWindowQt> view;
};

TEST_F(AccessibleQtTest, TabStripIsAPageTabListOfTheFivePages) {
    QAccessibleInterface* strip = Of(view->TabView());
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->role(), QAccessible::PageTabList);
    ASSERT_EQ(strip->childCount(), 5);
    const char* names[] = {"Accelerator", "Dwell click", "AutoClick", "About", "More"};
    for (int i = 0; i < 5; ++i) {
        QAccessibleInterface* tab = strip->child(i);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name).toStdString(), names[i]);
        EXPECT_EQ(tab->parent(), strip);
        EXPECT_EQ(strip->indexOfChild(tab), i);
        // Each tab stands on the screen inside the strip, apart from the others.
        const QRect r = tab->rect();
        EXPECT_TRUE(strip->rect().contains(r)) << names[i];
        EXPECT_EQ(strip->childAt(r.center().x(), r.center().y()), tab) << names[i];
        // Exactly where the portable facts place it.
        const PixelRect facts = TwipsToPixels(TabAccessible(tb).Bounds(int16_t(i + 1)), 96);
        EXPECT_EQ(r, QRect(view->TabView()->mapToGlobal(QPoint(facts.left, facts.top)),
                           QSize(facts.right - facts.left, facts.bottom - facts.top)))
            << names[i];
        // The bridge keeps the object it got: the same one comes each time.
        EXPECT_EQ(strip->child(i), tab);
    }
    // No tab is marked active at start; the strip's focus is on the front one.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->TabView()->setFocus();
    ASSERT_TRUE(view->TabView()->hasFocus());
    EXPECT_FALSE(strip->child(0)->state().selected);
    EXPECT_TRUE(strip->child(0)->state().focused);
    EXPECT_FALSE(strip->child(1)->state().focused);
}

TEST_F(AccessibleQtTest, ATabsPressActionChoosesItsPage) {
    QAccessibleInterface* strip = Of(view->TabView());
    QAccessibleInterface* autoClick = strip->child(2);
    QAccessibleActionInterface* action = autoClick->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(logic.FrontPage(), 2);
    EXPECT_EQ(tb.ActiveTab(), 3);
    EXPECT_TRUE(autoClick->state().selected);
    EXPECT_FALSE(strip->child(0)->state().selected);
}

TEST_F(AccessibleQtTest, ScrollBarAndTextBoxAreNamedByTheirLabels) {
    const struct {
        ControlRef ref;
        QAccessible::Role role;
        const char* name;
        const char* description; // null: none asked for
    } cases[] = {
        {{ControlName::ScrACC, 0}, QAccessible::ScrollBar, "By percentage", nullptr},
        {{ControlName::txtAC, 0}, QAccessible::EditableText, "After", "milliseconds"},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* control = Of(view->ChildWidget(c.ref));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->role(), c.role) << c.name;
        EXPECT_EQ(control->text(QAccessible::Name).toStdString(), c.name);
        if (c.description != nullptr) {
            EXPECT_EQ(control->text(QAccessible::Description).toStdString(), c.description);
        }
    }
}

TEST_F(AccessibleQtTest, CheckBoxesAreNamedByTheirCaptions) {
    const char* names[] = {"Virtually increase mouse sensitivity",
                           "Click left mouse button once when I stop moving the cursor",
                           "Double click", "Auto-click the mouse left button when F10 is pressed"};
    for (int16_t i = 0; i < 4; ++i) {
        QAccessibleInterface* box = Of(view->ChildWidget({ControlName::chkEnable, i}));
        ASSERT_NE(box, nullptr) << i;
        EXPECT_EQ(box->role(), QAccessible::CheckBox) << i;
        EXPECT_EQ(box->text(QAccessible::Name).toStdString(), names[i]);
    }
}

} // namespace
} // namespace zelvaro::test
