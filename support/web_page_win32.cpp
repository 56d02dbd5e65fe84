#include "support/web_page_win32.h"

#include <shellapi.h>
#include <windows.h>

namespace zelvaro {

void OpenWebPage(const std::string& address) {
    // No verb: the address's default action. Nothing is reported either way.
    const HINSTANCE result =
        ShellExecuteA(nullptr, nullptr, address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    static_cast<void>(result);
}

} // namespace zelvaro
