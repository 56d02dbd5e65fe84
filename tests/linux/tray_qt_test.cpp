// The tray's Qt view: what Qt's reports of the icon ask of the tray, and the
// icon's menu built from the tray's own items, each item giving its choice.
#include "tray/tray_qt.h"

#include <QAction>
#include <QCloseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "linux/qt_app.h"
#include "unit/tray/fake_settings_store.h"

namespace zelvaro {
namespace {

TEST(TrayQtView, QtsActivationReportsAreTranslated) {
    struct Case {
        QSystemTrayIcon::ActivationReason reason;
        bool embeddedIcon;
        std::optional<TrayActivation> asks;
    };
    using Q = QSystemTrayIcon;
    const Case cases[] = {
        {Q::DoubleClick, true, TrayActivation::Activate},
        {Q::DoubleClick, false, TrayActivation::Activate},
        // A host's activation is its single click; an XEmbed icon's single
        // click keeps the window in the tray.
        {Q::Trigger, false, TrayActivation::Activate},
        {Q::Trigger, true, std::nullopt},
        // Both kinds of tray show the menu by themselves.
        {Q::Context, false, std::nullopt},
        {Q::Context, true, std::nullopt},
        {Q::MiddleClick, false, std::nullopt},
        {Q::Unknown, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reason << (c.embeddedIcon ? " embedded" : ""));
        EXPECT_EQ(TrayActivationOf(c.reason, c.embeddedIcon), c.asks);
    }
}

TEST(TrayQtView, TheMenuHoldsTheItemsInOrderWithTheDefaultInBold) {
    test::QtApp();
    const TrayMenuItem items[] = {{TrayMenuChoice::Quit, "&Quit", false},
                                  {TrayMenuChoice::Restore, "&Restore", true}};
    std::vector<TrayMenuChoice> chosen;
    QMenu menu;
    FillTrayMenu(menu, items, [&chosen](TrayMenuChoice c) { chosen.push_back(c); });

    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text().toStdString(), "&Quit");
    EXPECT_EQ(actions[1]->text().toStdString(), "&Restore");
    EXPECT_EQ(menu.defaultAction(), actions[1]);
    EXPECT_FALSE(actions[0]->font().bold());
    EXPECT_TRUE(actions[1]->font().bold());
    actions[1]->trigger();
    actions[0]->trigger();
    EXPECT_EQ(chosen, (std::vector<TrayMenuChoice>{TrayMenuChoice::Restore, TrayMenuChoice::Quit}));
}

// A main window whose quit question is answered No.
class RefusingWindow : public QWidget {
public:
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closeRequests;
        event->ignore();
    }
};

TEST(TrayQtView, TheIconsMenuIsTheTraysOwnAndItsQuitAsksTheWindowToClose) {
    test::QtApp();
    RefusingWindow window;
    window.setWindowTitle("Zelvaro");
    test::FakeSettingsStore settings;
    QtTray tray(window, QIcon(), settings);

    const QList<QAction*> actions = tray.Menu().actions();
    const std::vector<TrayMenuItem> items = tray.MenuItems();
    ASSERT_EQ(static_cast<std::size_t>(actions.size()), items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(actions[static_cast<qsizetype>(i)]->text().toStdString(), items[i].text) << i;

    // Without boxes the three box items are there, unchecked.
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(actions[static_cast<qsizetype>(i)]->isCheckable(), items[i].checkable) << i;
        EXPECT_FALSE(actions[static_cast<qsizetype>(i)]->isChecked()) << i;
    }

    for (QAction* action : actions)
        if (action->text() == "&Quit") action->trigger();
    EXPECT_EQ(window.closeRequests, 1);
    EXPECT_FALSE(window.isVisible()) << "the question brought the window up";
}

// The boxes as the test sets them; a choice toggles one.
struct SetBoxes : TrayBoxes {
    bool Selected(TrayBox box) const override { return on[static_cast<int>(box)]; }
    void Click(TrayBox box) override { on[static_cast<int>(box)] = !on[static_cast<int>(box)]; }
    bool on[3] = {false, true, false};
};

TEST(TrayQtView, TheBoxItemsShowTheBoxesAndToggleThem) {
    test::QtApp();
    RefusingWindow window;
    window.setWindowTitle("Zelvaro");
    test::FakeSettingsStore settings;
    SetBoxes boxes;
    QtTray tray(window, QIcon(), settings);
    tray.UseBoxes(boxes);
    const QList<QAction*> actions = tray.Menu().actions();
    ASSERT_EQ(actions.size(), 5);
    const auto checks = [&actions] {
        std::vector<bool> on;
        for (const QAction* a : actions)
            on.push_back(a->isChecked());
        return on;
    };
    EXPECT_EQ(checks(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(actions[3]->text().toStdString(), "A&uto-click");
    actions[3]->trigger();
    EXPECT_TRUE(boxes.on[2]);
    EXPECT_FALSE(window.isVisible());
    // The menu takes the marks from the boxes each time it opens.
    boxes.on[1] = false;
    tray.UpdateChecks();
    EXPECT_EQ(checks(), (std::vector<bool>{false, false, false, true, false}));
}

} // namespace
} // namespace zelvaro
