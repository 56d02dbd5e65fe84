// The Linux program's command line: what each argument asks for, read
// without a display, so that the answers that need none come before any.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelvaro {

struct CommandLine {
    enum class Action {
        Run,       // no argument: the window, or the running copy shown
        Help,      // --help: the usage lines on standard output
        Version,   // --version: "Zelvaro X.Y.Z" on standard output
        Autostart, // --autostart=1 or --autostart=0: the sign-in entry
        PressF10,  // --press-f10: one press of F10 for the running copy
        Refuse,    // anything else: `message` on standard error, status 2
    };
    Action action = Action::Run;
    bool autostart = false; // with Action::Autostart: add (true) or remove
    std::string message;    // with Action::Refuse: one line, without its newline
};

// Reads the arguments after the program's name. An unknown argument or value
// is refused; otherwise --help, then --version, answer whatever else is
// given; two different requests at once are refused, as neither is done.
CommandLine ReadCommandLine(const std::vector<std::string_view>& arguments);

// The usage lines --help prints, each ending in a newline.
std::string UsageText();

} // namespace zelvaro
