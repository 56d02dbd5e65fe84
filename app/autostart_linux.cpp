#include "app/autostart_linux.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "settings/settings_platform_linux.h"

namespace zelvaro {

namespace {

// A string value of a desktop entry: the backslash and the control
// characters a path may hold are written as escapes.
std::string EntryString(const std::string& text) {
    std::string value;
    for (const char c : text) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += c;
        }
    }
    return value;
}

} // namespace

std::string AutostartEntry(const std::string& program) {
    // Exec takes a quoted path, in which the quoting rules escape these four;
    // the whole value is then a string, read with its escapes undone first.
    std::string quoted = "\"";
    for (const char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // TryExec lets a desktop skip the entry once the program is gone (after
    // the package is removed) instead of failing to start it at every sign-in.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Zelvaro\n"
           "Comment=Mouse accelerator, dwell click and auto-click\n"
           "TryExec=" +
           EntryString(program) +
           "\n"
           "Exec=" +
           EntryString(quoted) +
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
