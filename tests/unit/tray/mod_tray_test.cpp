/*
 * Checks the record that modTray sends to the notification area and the answer it passes back. The
 * module keeps one record between calls: TrayAdd fills it, TrayModify changes one field and sends
 * it again, and TrayRemove sends it as it then stands. Nothing is sent until an add has filled the
 * record. The fake host keeps a copy of the data of each call, which the tests compare field by
 * field.
 */
#include "tray/mod_tray.h"

#include <gtest/gtest.h>

#include <ostream>

#include "unit/tray/fake_tray_icon_host.h"

namespace zelvaro {
namespace {

using test::FakeTrayIconHost;
using test::TrayOperation;

// The two handles differ, so a window and an icon put in each other's place would show.
constexpr uint64_t kWindow = 0x1234;
constexpr uint64_t kIcon = 0x5678;

class ModTrayTest : public testing::Test {
protected:
    FakeTrayIconHost shell;
    modTray tray{shell};
};

TEST_F(ModTrayTest, AddFillsEveryField) {
    EXPECT_TRUE(tray.TrayAdd(kWindow, kIcon, "Zelvaro", 512));

    ASSERT_EQ(shell.calls.size(), 1u);
    const auto& call = shell.calls[0];
    EXPECT_EQ(call.operation, TrayOperation::Add);
    EXPECT_EQ(call.data.window, kWindow);
    // The caller passes no number for the icon; the module supplies it.
    EXPECT_EQ(call.data.id, 1u);
    EXPECT_EQ(call.data.callbackMessage, 512u);
    EXPECT_EQ(call.data.icon, kIcon);
    EXPECT_EQ(call.data.tip, "Zelvaro");
}

TEST_F(ModTrayTest, AddReportsARefusal) {
    shell.present = false;
    EXPECT_FALSE(tray.TrayAdd(kWindow, kIcon, "Zelvaro", 512));
}

TEST_F(ModTrayTest, RemoveSendsTheRecordAsLastFilled) {
    tray.TrayAdd(kWindow, kIcon, "Zelvaro", 512);
    // Changing the tip first makes the last record differ from the one added, so the removal shows
    // which of them was sent.
    tray.TrayModify(kTrayModifyTip, std::string("Changed"));

    EXPECT_TRUE(tray.TrayRemove());
    ASSERT_EQ(shell.calls.size(), 3u);
    EXPECT_EQ(shell.calls[2].operation, TrayOperation::Remove);
    const TrayData& removed = shell.calls[2].data;
    const TrayData& changed = shell.calls[1].data;
    EXPECT_EQ(removed.window, kWindow);
    EXPECT_EQ(removed.id, 1u);
    EXPECT_EQ(removed.icon, changed.icon);
    EXPECT_EQ(removed.tip, "Changed");
    EXPECT_TRUE(shell.icons.empty());
}

TEST_F(ModTrayTest, NothingIsSentBeforeTheFirstAdd) {
    EXPECT_FALSE(tray.TrayRemove());
    EXPECT_FALSE(tray.TrayModify(kTrayModifyIcon, uint64_t{9}));
    EXPECT_TRUE(shell.calls.empty());
}

// What to change and the value to give, then the tip and the icon expected in the record
// afterwards.
struct ModifyCase {
    const char* name;
    uint32_t what;
    TrayValue value;
    std::string tip;
    uint64_t icon;
    friend void PrintTo(const ModifyCase& c, std::ostream* os) { *os << c.name; }
};

class TrayModifyTest : public ModTrayTest, public testing::WithParamInterface<ModifyCase> {};

TEST_P(TrayModifyTest, ChangesOnlyTheNamedField) {
    const ModifyCase& c = GetParam();
    tray.TrayAdd(kWindow, kIcon, "Zelvaro", 512);

    EXPECT_TRUE(tray.TrayModify(c.what, c.value));

    // A change is sent even when the selector names no field or the value does not suit it; the
    // record then goes out unaltered.
    ASSERT_EQ(shell.calls.size(), 2u);
    const TrayData& changed = shell.calls[1].data;
    EXPECT_EQ(shell.calls[1].operation, TrayOperation::Change);
    EXPECT_EQ(changed.window, kWindow);
    EXPECT_EQ(changed.id, 1u);
    EXPECT_EQ(changed.callbackMessage, 512u);
    EXPECT_EQ(changed.icon, c.icon);
    EXPECT_EQ(changed.tip, c.tip);
}

// Selector 1 is the tip and 2 the icon. A number given as the tip becomes its decimal text, 42 to
// "42", but the text "7" given as the icon is not converted and the old icon stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrayModifyTest,
    testing::Values(ModifyCase{"Tip", 1, std::string("Other"), "Other", kIcon},
                    // The shell's record cuts a long tip; the module keeps it whole.
                    ModifyCase{"LongTip", 1, std::string(70, 'x'), std::string(70, 'x'), kIcon},
                    ModifyCase{"NumberAsTip", 1, uint64_t{42}, "42", kIcon},
                    ModifyCase{"Icon", 2, uint64_t{0x9ABC}, "Zelvaro", 0x9ABC},
                    ModifyCase{"TextAsIcon", 2, std::string("7"), "Zelvaro", kIcon},
                    ModifyCase{"UnknownWhat", 3, std::string("Other"), "Zelvaro", kIcon},
                    ModifyCase{"Zero", 0, uint64_t{1}, "Zelvaro", kIcon}),
    [](const testing::TestParamInfo<ModifyCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvaro
