#pragma once

#include <string>

namespace zelvaro {

// Opens an address with the shell's default handler, a web address in the
// default browser. A failure passes silently.
void OpenWebPage(const std::string& address);

} // namespace zelvaro
