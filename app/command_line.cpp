#include "app/command_line.h"

namespace zelvaro {

namespace {

CommandLine Refusal(std::string message) {
    CommandLine line;
    line.action = CommandLine::Action::Refuse;
    line.message = "zelvaro: " + std::move(message) + "; zelvaro --help lists the arguments";
    return line;
}

} // namespace

CommandLine ReadCommandLine(const std::vector<std::string_view>& arguments) {
    constexpr std::string_view kAutostart = "--autostart";
    bool help = false;
    bool version = false;
    CommandLine request;
    bool twoRequests = false;
    for (const std::string_view argument : arguments) {
        CommandLine next;
        if (argument == "--help" || argument == "-h") {
            help = true;
            continue;
        }
        if (argument == "--version") {
            version = true;
            continue;
        }
        if (argument == "--press-f10") {
            next.action = CommandLine::Action::PressF10;
        } else if (argument.substr(0, kAutostart.size()) == kAutostart &&
                   (argument.size() == kAutostart.size() || argument[kAutostart.size()] == '=')) {
            const std::string_view value = argument.substr(kAutostart.size());
            if (value != "=1" && value != "=0")
                return Refusal("--autostart takes =1 (start at sign-in) or =0 (no longer)");
            next.action = CommandLine::Action::Autostart;
            next.autostart = value == "=1";
        } else {
            // Only the start of a long argument is shown, and its control
            // characters as '?', so the message stays one line.
            std::string shown(argument.substr(0, 60));
            for (char& c : shown)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
            return Refusal("unknown argument \"" + shown + "\"");
        }
        if (request.action != CommandLine::Action::Run &&
            (request.action != next.action || request.autostart != next.autostart))
            twoRequests = true;
        request = next;
    }
    if (help) return CommandLine{CommandLine::Action::Help, false, {}};
    if (version) return CommandLine{CommandLine::Action::Version, false, {}};
    if (twoRequests)
        return Refusal("give one of --autostart=1, --autostart=0 and --press-f10 at a time");
    return request;
}

std::string UsageText() {
    return "Usage: zelvaro [--autostart=1 | --autostart=0 | --press-f10]\n"
           "       zelvaro --help | --version\n"
           "Without an argument Zelvaro opens its window, or shows the copy that runs.\n"
           "  --autostart=1  start Zelvaro at sign-in (--autostart=0: no longer)\n"
           "  --press-f10    press F10 in the running copy (bind it to a key)\n"
           "  --help         print these lines\n"
           "  --version      print the version\n";
}

} // namespace zelvaro
