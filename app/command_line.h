// The program's command line on both platforms: what each argument asks
// for, read without a display, so that the answers that need none come
// before any; and the requests a second start hands to the running copy,
// as the short lines of text they travel as.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvaro {

// How a request from outside sets one of the boxes.
enum class BoxChange : uint8_t { On, Off, Toggle };

struct CommandLine {
    enum class Action {
        Run,       // no argument: the window, or the running copy shown
        Help,      // --help: the usage lines on standard output
        Version,   // --version: "Zelvaro X.Y.Z" on standard output
        Autostart, // --autostart=1 or --autostart=0: the sign-in entry
        PressKey,  // --press-key (or --press-f10): one press of the auto-click key
        Box,       // --accelerator=, --dwell=, --autoclick=: one box set
        Show,      // --show: as a start without arguments
        Refuse,    // anything else: `message` on standard error, status 2
    };
    Action action = Action::Run;
    bool autostart = false; // with Action::Autostart: add (true) or remove
    // With Action::Box: the box (0 accelerator, 1 dwell click, 3 auto-click)
    // and how it is set.
    int16_t box = 0;
    BoxChange change = BoxChange::Toggle;
    std::string message; // with Action::Refuse: one line, without its newline
};

// Reads the arguments after the program's name. An unknown argument or value
// is refused; otherwise --help, then --version, answer whatever else is
// given; two different requests at once are refused, as neither is done.
CommandLine ReadCommandLine(const std::vector<std::string_view>& arguments);

// The usage lines --help prints, each ending in a newline.
std::string UsageText();

// The text that hands a request to the running copy ("show\n",
// "press-f10\n", "dwell=toggle\n"); empty for an action that is no request
// for it.
std::string RequestText(const CommandLine& request);
// The request one received text asks for: exactly one of the texts above,
// with or without its newline; nothing for any other text.
std::optional<CommandLine> ReadRequestText(std::string_view text);

} // namespace zelvaro
