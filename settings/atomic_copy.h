// A whole-file copy that never leaves the destination torn: the copy is made
// beside the destination and then takes its place in one step.
#pragma once

#include <cstddef>
#include <string>

namespace zelvaro {

// The name of the temporary copy made in the destination's folder: one fixed
// name per destination, so a copy cut short by a crash is overwritten by the
// next one instead of piling up. Inline, so that the Windows copy does not
// pull the stream-based portable copy (and its locale support) into the exe.
inline std::string TemporaryNameBeside(const std::string& destination) {
    return destination + ".tmp";
}

// Replaces the destination with a copy of the source. A destination that
// already holds the source's bytes is left unwritten. A missing source fails
// without touching the destination; any later failure leaves the old
// destination whole and removes the temporary copy.
bool CopyFileAtomically(const std::string& source, const std::string& destination);

// Settings files are compared before a copy only up to this size; a larger
// file is copied whatever it holds.
inline constexpr std::size_t kLongestComparedFile = 64 * 1024;

} // namespace zelvaro
