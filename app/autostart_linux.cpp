#include "app/autostart_linux.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "settings/settings_platform_linux.h"

namespace zelvaro {

std::string AutostartEntry(const std::string& program) {
    // Exec takes a quoted path, in which the rules escape these four.
    std::string quoted = "\"";
    for (const char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Zelvaro\n"
           "Comment=Mouse accelerator, dwell click and auto-click\n"
           "Exec=" +
           quoted +
           "\n"
           "Icon=zelvaro\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool SetAutostart(bool on, const std::string& configFolder, const std::string& program) {
    if (configFolder.empty()) return false;
    const std::string folder = configFolder + "/autostart";
    const std::string path = folder + "/zelvaro.desktop";
    if (!on) return unlink(path.c_str()) == 0 || errno == ENOENT;
    static_cast<void>(mkdir(configFolder.c_str(), 0700));
    static_cast<void>(mkdir(folder.c_str(), 0700));
    // Written beside, then put in place in one step like the settings.
    const std::string staged = path + ".new";
    std::FILE* file = std::fopen(staged.c_str(), "wbe");
    if (file == nullptr) return false;
    const std::string entry = AutostartEntry(program);
    const bool written = std::fwrite(entry.data(), 1, entry.size(), file) == entry.size();
    const bool closed = std::fclose(file) == 0;
    const bool placed = written && closed && CopyFileDurably(staged, path);
    static_cast<void>(unlink(staged.c_str()));
    return placed;
}

} // namespace zelvaro
