// The tab strip as screen readers see it (MSAA): the strip is a page tab
// list; each present tab is a page tab child, numbered from 1 in the order
// of the tabs, named by its caption, selected while it is the active tab,
// focused while the strip has the focus and it is the front tab, with its
// place on the screen and a default action that chooses it as a click does.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include "support/com_ptr_win32.h"
#include "tabstrip/tab.h"

namespace zelvaro {

class TabMsaaObject;

// The strip window's accessible object, made when a client first asks and
// cut off from the strip when the window goes.
class TabAccessibility {
public:
    // dpi is the view's own, read at each call.
    TabAccessibility(HWND hwnd, Tab& model, const int& dpi);
    ~TabAccessibility();
    TabAccessibility(const TabAccessibility&) = delete;
    TabAccessibility& operator=(const TabAccessibility&) = delete;

    // WM_GETOBJECT: answers OBJID_CLIENT; anything else is the default
    // window procedure's.
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);

private:
    HWND hwnd_;
    Tab& model_;
    const int& dpi_;
    ComPtr<TabMsaaObject> object_; // one reference held while the window lives
};

} // namespace zelvaro
