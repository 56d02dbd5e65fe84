// The Windows whole-file copy that never leaves the destination torn.
#pragma once

#include <string>

namespace zelvaro {

// Copies the source to a temporary file in the destination's folder, flushes
// it to the disk when it replaces a file and moves it over the destination in
// one step. A destination that already holds the source's bytes is left
// unwritten. A missing source fails without touching the destination; any
// later failure leaves the old destination whole and removes the temporary file.
bool ReplaceFileWhole(const std::string& source, const std::string& destination);

} // namespace zelvaro
