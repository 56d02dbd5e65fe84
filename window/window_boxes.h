// The main window's option boxes as the tray icon's menu shows and toggles
// them: the accelerator's, the dwell click's and the auto-click's.
#pragma once

#include "tray/tray_boxes.h"
#include "window/main_window.h"

namespace zelvaro {

class WindowBoxes : public TrayBoxes {
public:
    // The window must outlive this object.
    explicit WindowBoxes(MainWindow& window) : window_(window) {}

    bool Selected(TrayBox box) const override;
    void Click(TrayBox box) override;

private:
    CheckBox& Box(TrayBox box) const;

    MainWindow& window_;
};

} // namespace zelvaro
