// A whole-file copy that never leaves the destination torn: the copy is made
// beside the destination and then takes its place in one step.
#pragma once

#include <string>

namespace zelvaro {

// The name of the temporary copy made in the destination's folder.
std::string TemporaryNameBeside(const std::string& destination);

// Replaces the destination with a copy of the source. A missing source fails
// without touching the destination; any later failure leaves the old
// destination whole and removes the temporary copy.
bool CopyFileAtomically(const std::string& source, const std::string& destination);

} // namespace zelvaro
