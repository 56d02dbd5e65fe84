// Start at sign-in on Linux desktops: an entry in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart/zelvaro.desktop).
#pragma once

#include <string>

namespace zelvaro {

// The entry that starts the program at the path given.
std::string AutostartEntry(const std::string& program);

// Writes the entry (replacing one that is there) or removes it; true when
// the folder now says what was asked.
bool SetAutostart(bool on, const std::string& configFolder, const std::string& program);

} // namespace zelvaro
