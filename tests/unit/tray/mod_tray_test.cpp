#include "tray/mod_tray.h"

#include <gtest/gtest.h>

#include <ostream>

#include "unit/tray/fake_tray_shell.h"

namespace zelvaro {
namespace {

using test::FakeTrayShell;
using test::ReadU32;

constexpr uint64_t kWindow = 0x1234;
constexpr uint64_t kIcon = 0x5678;

class ModTrayTest : public testing::Test {
protected:
    FakeTrayShell shell;
    modTray tray{shell, TrayHandleWidth::Bits32};

    std::string Tip(const std::vector<uint8_t>& record) const {
        return std::string(record.begin() + 24, record.end());
    }
};

TEST_F(ModTrayTest, AddSendsTheFullEightyEightByteRecord) {
    EXPECT_TRUE(tray.TrayAdd(kWindow, kIcon, "Zelvaro", 512));

    ASSERT_EQ(shell.calls.size(), 1u);
    const auto& call = shell.calls[0];
    EXPECT_EQ(call.operation, TrayOperation::Add);
    ASSERT_EQ(call.record.size(), 88u);
    EXPECT_EQ(ReadU32(call.record, 0), 88u);
    EXPECT_EQ(ReadU32(call.record, 4), kWindow);
    EXPECT_EQ(ReadU32(call.record, 8), 1u);
    EXPECT_EQ(ReadU32(call.record, 12), 7u);
    EXPECT_EQ(ReadU32(call.record, 16), 512u);
    EXPECT_EQ(ReadU32(call.record, 20), kIcon);
    EXPECT_EQ(Tip(call.record), std::string("Zelvaro") + '\0' + std::string(56, ' '));
}

TEST_F(ModTrayTest, AddReportsARefusal) {
    shell.present = false;
    EXPECT_FALSE(tray.TrayAdd(kWindow, kIcon, "Zelvaro", 512));
}

TEST_F(ModTrayTest, SixtyFourBitFormCarriesItsOwnSize) {
    modTray wide{shell, TrayHandleWidth::Bits64};
    wide.TrayAdd(uint64_t{0x1'0000'0001}, kIcon, "Zelvaro", 512);
    ASSERT_EQ(shell.calls.at(0).record.size(), 104u);
    EXPECT_EQ(ReadU32(shell.calls[0].record, 0), 104u);
    EXPECT_EQ(ReadU32(shell.calls[0].record, 12), 1u) << "high half of the window handle";
}

TEST_F(ModTrayTest, RemoveSendsTheRecordAsLastFilled) {
    tray.TrayAdd(kWindow, kIcon, "Zelvaro", 512);
    tray.TrayModify(kTrayModifyTip, std::string("Changed"));

    EXPECT_TRUE(tray.TrayRemove());
    ASSERT_EQ(shell.calls.size(), 3u);
    EXPECT_EQ(shell.calls[2].operation, TrayOperation::Delete);
    EXPECT_EQ(shell.calls[2].record, shell.calls[1].record);
    EXPECT_TRUE(shell.icons.empty());
}

TEST_F(ModTrayTest, NothingIsSentBeforeTheFirstAdd) {
    EXPECT_FALSE(tray.TrayRemove());
    EXPECT_FALSE(tray.TrayModify(kTrayModifyIcon, uint64_t{9}));
    EXPECT_TRUE(shell.calls.empty());
}

struct ModifyCase {
    const char* name;
    uint32_t what;
    TrayValue value;
    std::string tip; // the tip text expected before the NUL
    uint32_t icon;
    friend void PrintTo(const ModifyCase& c, std::ostream* os) { *os << c.name; }
};

class TrayModifyTest : public ModTrayTest, public testing::WithParamInterface<ModifyCase> {};

TEST_P(TrayModifyTest, ChangesOnlyTheNamedField) {
    const ModifyCase& c = GetParam();
    tray.TrayAdd(kWindow, kIcon, "Zelvaro", 512);
    const std::vector<uint8_t> added = shell.calls[0].record;

    EXPECT_TRUE(tray.TrayModify(c.what, c.value));

    ASSERT_EQ(shell.calls.size(), 2u);
    const auto& record = shell.calls[1].record;
    EXPECT_EQ(shell.calls[1].operation, TrayOperation::Modify);
    EXPECT_EQ(std::vector<uint8_t>(record.begin(), record.begin() + 20),
              std::vector<uint8_t>(added.begin(), added.begin() + 20));
    EXPECT_EQ(ReadU32(record, 20), c.icon);
    EXPECT_EQ(Tip(record), c.tip + '\0' + std::string(63 - c.tip.size(), ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrayModifyTest,
    testing::Values(ModifyCase{"Tip", 1, std::string("Other"), "Other", kIcon},
                    ModifyCase{"LongTip", 1, std::string(70, 'x'), std::string(63, 'x'), kIcon},
                    ModifyCase{"NumberAsTip", 1, uint64_t{42}, "42", kIcon},
                    ModifyCase{"Icon", 2, uint64_t{0x9ABC}, "Zelvaro", 0x9ABC},
                    ModifyCase{"TextAsIcon", 2, std::string("7"), "Zelvaro", kIcon},
                    ModifyCase{"UnknownWhat", 3, std::string("Other"), "Zelvaro", kIcon},
                    ModifyCase{"Zero", 0, uint64_t{1}, "Zelvaro", kIcon}),
    [](const testing::TestParamInfo<ModifyCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zelvaro
