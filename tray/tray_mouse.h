// What the mouse did on the notification icon, as the shell reports it to
// the window named in the icon record.
#pragma once

namespace zelvaro {

enum class TrayMouseMessage {
    Move,
    LeftDown,
    LeftUp,
    LeftDoubleClick,
    RightDown,
    RightUp,
    RightDoubleClick,
    MiddleDown,
    MiddleUp,
    MiddleDoubleClick,
    Other,
};

} // namespace zelvaro
