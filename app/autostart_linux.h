// Start at sign-in on Linux desktops: an entry in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart/zelvaro.desktop).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvaro {

// The value of a "--autostart=1" or "--autostart=0" argument; empty for any
// other argument.
std::optional<bool> AutostartArgument(std::string_view argument);

// The entry that starts the program at the path given.
std::string AutostartEntry(const std::string& program);

// Writes the entry (replacing one that is there) or removes it; true when
// the folder now says what was asked.
bool SetAutostart(bool on, const std::string& configFolder, const std::string& program);

} // namespace zelvaro
