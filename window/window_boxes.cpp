/*
 * Maps each tray box to a check box of the main window, so the tray reads and clicks the window's
 * own state and keeps no copy.
 */
#include "window/window_boxes.h"

namespace zelvaro {

CheckBox& WindowBoxes::Box(TrayBox box) const {
    switch (box) {
    case TrayBox::Accelerator:
        return window_.chkEnable[0];
    case TrayBox::DwellClick:
        return window_.chkEnable[1];
    case TrayBox::AutoClick:
        break;
    }
    return window_.chkEnable[3];
}

bool WindowBoxes::Selected(TrayBox box) const {
    return Box(box).Value() == 1;
}

void WindowBoxes::Click(TrayBox box) {
    Box(box).UserClick();
}

} // namespace zelvaro
