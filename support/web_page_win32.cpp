#include "support/web_page_win32.h"

#include <windows.h>
// shellapi.h needs the types of windows.h first.
#include <shellapi.h>

namespace zelvaro {

void OpenWebPage(const std::string& address) {
    // No verb: the address's default action. Nothing is reported either way.
    static_cast<void>(
        ShellExecuteA(nullptr, nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
}

} // namespace zelvaro
