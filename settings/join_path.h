// Joins a folder and a file name with one separator between them.
#pragma once

#include <string>

namespace zelvaro {

// Takes one separator off the end of the folder and one off the front of the
// file name, in the caller's own texts, then joins them with the separator.
std::string JoinPath(std::string& folder, std::string& fileName, const std::string& separator);

} // namespace zelvaro
