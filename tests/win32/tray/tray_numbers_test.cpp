// The numbers the tray's Windows layer reads from and hands to the shell.
#include <gtest/gtest.h>

#include <optional>

#include "tray/trayzor_win32.h"

namespace zelvaro {
namespace {

TEST(TrayNumbers, TheIconsMouseMessagesActivateItOrOpenItsMenu) {
    struct Case {
        UINT message;
        std::optional<TrayActivation> asks;
    };
    const Case cases[] = {
        {512, std::nullopt}, // moves
        {513, std::nullopt}, // left button down
        {514, std::nullopt}, // left button up
        {515, TrayActivation::Activate},
        {516, std::nullopt}, // right button down
        {517, TrayActivation::OpenMenu},
        {518, std::nullopt}, // right double click
        {519, std::nullopt}, // the middle button's
        {520, std::nullopt},
        {521, std::nullopt},
        {0, std::nullopt},
        {522, std::nullopt},
        {0x400, std::nullopt}, // NIN_SELECT, sent by later forms of the record only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(TrayActivationOf(c.message), c.asks);
    }
}

} // namespace
} // namespace zelvaro
