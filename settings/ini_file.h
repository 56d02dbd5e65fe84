// An INI file read and written the way the Windows profile routines treat the
// files this program uses, for platforms without those routines.
#pragma once

#include <optional>
#include <string>

namespace zelvaro {

// The key's whole value, or the default when the file, section or key is
// missing. Names match without regard to case; blanks around names and values
// and one pair of enclosing quotes are not part of them.
std::string ReadIniString(const std::string& section, const std::string& key,
                          const std::string& defaultValue, const std::string& path);

// Sets the key, creating the file, the section and the key as needed; every
// other line stays as it was. New lines end in CR LF. A file keeps its
// encoding; one its owner made read-only is not written.
bool WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& path);

// What WriteIniString writes: the file's bytes with the key set, from its
// bytes before (nothing for a file that is not there yet).
std::string IniWithValue(const std::optional<std::string>& content, const std::string& section,
                         const std::string& key, const std::string& value);

} // namespace zelvaro
