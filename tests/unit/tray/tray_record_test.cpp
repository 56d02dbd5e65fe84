#include "tray/tray_record.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zelvaro {
namespace {

uint64_t ReadLittleEndian(const std::vector<uint8_t>& bytes, std::size_t offset,
                          std::size_t width) {
    uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= uint64_t{bytes.at(offset + i)} << (8 * i);
    return value;
}

struct Layout {
    TrayHandleWidth width;
    std::size_t size, handleBytes, hWnd, uID, uFlags, callback, hIcon, tip;
    friend void PrintTo(const Layout& l, std::ostream* os) { *os << l.size << " bytes"; }
};

class TrayRecordLayout : public testing::TestWithParam<Layout> {};

TEST_P(TrayRecordLayout, PutsEveryFieldAtItsOffsetLittleEndian) {
    const Layout& layout = GetParam();
    TrayData data;
    data.cbSize = 0x0A0B0C0D;
    data.hWnd = 0x1122334455667788;
    data.uID = 0x01020304;
    data.uFlags = 0x05060708;
    data.uCallbackMessage = 0x090A0B0C;
    data.hIcon = 0x8877665544332211;
    data.szTip = TrayTipField("Tip");

    const std::vector<uint8_t> bytes = TrayRecordBytes(data, layout.width);

    ASSERT_EQ(bytes.size(), layout.size);
    EXPECT_EQ(TrayRecordSize(layout.width), layout.size);
    EXPECT_EQ(bytes[0], 0x0D) << "cbSize is little-endian";
    EXPECT_EQ(ReadLittleEndian(bytes, 0, 4), data.cbSize);
    const uint64_t mask = layout.handleBytes == 8 ? ~uint64_t{0} : 0xFFFFFFFFu;
    EXPECT_EQ(ReadLittleEndian(bytes, layout.hWnd, layout.handleBytes), data.hWnd & mask);
    EXPECT_EQ(ReadLittleEndian(bytes, layout.uID, 4), data.uID);
    EXPECT_EQ(ReadLittleEndian(bytes, layout.uFlags, 4), data.uFlags);
    EXPECT_EQ(ReadLittleEndian(bytes, layout.callback, 4), data.uCallbackMessage);
    EXPECT_EQ(ReadLittleEndian(bytes, layout.hIcon, layout.handleBytes), data.hIcon & mask);
    EXPECT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(layout.tip), bytes.end()),
              std::string(data.szTip.begin(), data.szTip.end()));
}

TEST_P(TrayRecordLayout, PadsBetweenFieldsWithZeros) {
    const Layout& layout = GetParam();
    TrayData data;
    data.szTip.fill('x');
    data.cbSize = data.uID = data.uFlags = data.uCallbackMessage = 0xFFFFFFFF;
    data.hWnd = data.hIcon = ~uint64_t{0};
    const std::vector<uint8_t> bytes = TrayRecordBytes(data, layout.width);

    std::size_t zeros = 0;
    for (uint8_t b : bytes)
        zeros += b == 0;
    // Only the 64-bit form has gaps: after cbSize and after uCallbackMessage.
    EXPECT_EQ(zeros, layout.handleBytes == 8 ? 8u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    FirstForm, TrayRecordLayout,
    testing::Values(Layout{TrayHandleWidth::Bits32, 88, 4, 4, 8, 12, 16, 20, 24},
                    Layout{TrayHandleWidth::Bits64, 104, 8, 8, 16, 20, 24, 32, 40}));

struct TipCase {
    std::string text;
    std::size_t kept; // characters of the text before the NUL
    friend void PrintTo(const TipCase& c, std::ostream* os) { *os << c.text.size() << " chars"; }
};

class TrayTip : public testing::TestWithParam<TipCase> {};

TEST_P(TrayTip, KeepsAtMost63CharactersThenNulThenSpaces) {
    const TipCase& c = GetParam();
    const auto field = TrayTipField(c.text);
    EXPECT_EQ(std::string(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(c.kept)),
              c.text.substr(0, c.kept));
    EXPECT_EQ(field[c.kept], '\0');
    for (std::size_t i = c.kept + 1; i < field.size(); ++i)
        EXPECT_EQ(field[i], ' ') << "at " << i;
}

INSTANTIATE_TEST_SUITE_P(Lengths, TrayTip,
                         testing::Values(TipCase{"", 0}, TipCase{"Zelvaro", 7},
                                         TipCase{std::string(62, 'a'), 62},
                                         TipCase{std::string(63, 'b'), 63},
                                         TipCase{std::string(64, 'c'), 63},
                                         TipCase{std::string(200, 'd'), 63}));

} // namespace
} // namespace zelvaro
