// The numbers the tray's Windows layer reads from and hands to the shell.
#include <gtest/gtest.h>

#include "tray/trayzor_win32.h"

namespace zelvaro {
namespace {

TEST(TrayNumbers, TheIconsMouseMessagesAreNamed) {
    struct Case {
        UINT message;
        TrayMouseMessage named;
    };
    using M = TrayMouseMessage;
    const Case cases[] = {
        {512, M::Move},
        {513, M::LeftDown},
        {514, M::LeftUp},
        {515, M::LeftDoubleClick},
        {516, M::RightDown},
        {517, M::RightUp},
        {518, M::RightDoubleClick},
        {519, M::MiddleDown},
        {520, M::MiddleUp},
        {521, M::MiddleDoubleClick},
        {0, M::Other},
        {522, M::Other},
        {0x400, M::Other}, // NIN_SELECT, sent by later forms of the record only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(TrayMouseMessageOf(c.message), c.named);
    }
}

} // namespace
} // namespace zelvaro
