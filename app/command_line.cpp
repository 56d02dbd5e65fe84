/*
 * Turns the program's arguments into one CommandLine, and turns such a request into the line of
 * text for the running copy and back. ReadCommandLine goes through the arguments once, builds a
 * request from each and refuses at the first bad one. RequestText writes a request as text and
 * ReadRequestText reads it again, with Run coming back as Show. Both share the two name tables
 * with the argument reader, so a box or a change is spelt the same in either place. Nothing here
 * keeps state between calls.
 */
#include "app/command_line.h"

#include <array>

namespace zelvaro {

namespace {

// The message is the middle of the line only: the prefix and the pointer to --help are added here,
// so callers pass it without a final stop or newline.
CommandLine Refusal(std::string message) {
    CommandLine line;
    line.action = CommandLine::Action::Refuse;
    line.message = "zelvaro: " + std::move(message) + "; zelvaro --help lists the arguments";
    return line;
}

// The number is the box itself, not its position in the table: autoclick stands at position 2 but
// is box 3, and box 2 has no argument.
struct BoxName {
    std::string_view name;
    int16_t box;
};
constexpr std::array<BoxName, 3> kBoxes{{{"accelerator", 0}, {"dwell", 1}, {"autoclick", 3}}};

struct ChangeName {
    std::string_view name;
    BoxChange change;
};
constexpr std::array<ChangeName, 3> kChanges{
    {{"on", BoxChange::On}, {"off", BoxChange::Off}, {"toggle", BoxChange::Toggle}}};

// "--name=value" split at its first '='; false when the argument is not
// "--" followed by name and '=' or the end.
bool Named(std::string_view argument, std::string_view name, std::string_view& value) {
    if (argument.substr(0, 2) != "--") return false;
    argument.remove_prefix(2);
    if (argument.substr(0, name.size()) != name) return false;
    argument.remove_prefix(name.size());
    // The name has to end here: "--dwelling=on" leaves "ing=on" and so is not "--dwell".
    if (!argument.empty() && argument[0] != '=') return false;
    // The value keeps its '=': "--dwell=on" gives "=on", while a bare "--dwell" gives an empty
    // value, so callers can tell a missing value from an empty one.
    value = argument;
    return true;
}

// A box's name and change read from "dwell=toggle" (without the dashes);
// nothing when either is unknown.
std::optional<CommandLine> BoxRequest(std::string_view name, std::string_view change) {
    for (const BoxName& b : kBoxes) {
        if (b.name != name) continue;
        for (const ChangeName& c : kChanges) {
            if (c.name != change) continue;
            CommandLine line;
            line.action = CommandLine::Action::Box;
            line.box = b.box;
            line.change = c.change;
            return line;
        }
    }
    return std::nullopt;
}

// Fields an action does not use keep their defaults, so comparing them all works for each kind of
// request. The message is left out because refusals return at once and are never compared.
bool SameRequest(const CommandLine& a, const CommandLine& b) {
    return a.action == b.action && a.autostart == b.autostart && a.box == b.box &&
           a.change == b.change;
}

} // namespace

// A bad argument ends the reading at once, so "--help --bogus" is refused whatever the order.
// Help, version and the clash of two requests are decided only after the loop, when each argument
// is known to be valid.
CommandLine ReadCommandLine(const std::vector<std::string_view>& arguments) {
    bool help = false;
    bool version = false;
    CommandLine request;
    bool twoRequests = false;
    for (const std::string_view argument : arguments) {
        CommandLine next;
        std::string_view value;
        if (argument == "--help" || argument == "-h") {
            help = true;
            continue;
        }
        if (argument == "--version") {
            version = true;
            continue;
        }
        bool boxArgument = false;
        for (const BoxName& b : kBoxes) {
            if (!Named(argument, b.name, value)) continue;
            // A bare "--dwell" stops here, before substr(1) would skip an '=' that is not there;
            // "--dwell=" goes on with an empty change, which no table entry matches.
            const std::optional<CommandLine> box =
                value.empty() ? std::nullopt : BoxRequest(b.name, value.substr(1));
            if (!box) return Refusal("--" + std::string(b.name) + " takes =on, =off or =toggle");
            next = *box;
            boxArgument = true;
        }
        if (boxArgument) {
            // Read above.
        } else if (argument == "--press-key" || argument == "--press-f10") {
            next.action = CommandLine::Action::PressKey;
        } else if (argument == "--show") {
            next.action = CommandLine::Action::Show;
        } else if (Named(argument, "autostart", value)) {
            // Compared with the '=' that Named leaves in place, so a bare "--autostart" is refused
            // too.
            if (value != "=1" && value != "=0")
                return Refusal("--autostart takes =1 (start at sign-in) or =0 (no longer)");
            next.action = CommandLine::Action::Autostart;
            next.autostart = value == "=1";
        } else {
            // Only the start of a long argument is shown, and its control
            // characters as '?', so the message stays one line.
            std::string shown(argument.substr(0, 60));
            // Without the cast, a byte of 0x80 or more would be negative where char is signed, and
            // letters outside ASCII would turn into '?'.
            for (char& c : shown)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
            return Refusal("unknown argument \"" + shown + "\"");
        }
        // Run means that no request came before, since no argument produces it. Repeating a
        // request is allowed: "--press-key --press-f10" is one request, "--dwell=on --dwell=off"
        // is two.
        if (request.action != CommandLine::Action::Run && !SameRequest(request, next))
            twoRequests = true;
        request = next;
    }
    // The values follow the order of CommandLine's fields, so a field added or moved there has to
    // be matched here.
    if (help) return CommandLine{CommandLine::Action::Help, false, 0, BoxChange::Toggle, {}};
    if (version) return CommandLine{CommandLine::Action::Version, false, 0, BoxChange::Toggle, {}};
    if (twoRequests) return Refusal("give one request at a time");
    return request;
}

// Written by hand, apart from the tables: a new argument in ReadCommandLine has to be added here
// as well.
std::string UsageText() {
    return "Usage: zelvaro [--accelerator=on|off|toggle | --dwell=on|off|toggle |\n"
           "               --autoclick=on|off|toggle | --press-key | --show |\n"
           "               --autostart=1 | --autostart=0]\n"
           "       zelvaro --help | --version\n"
           "Without an argument Zelvaro opens its window, or shows the copy that runs.\n"
           "  --accelerator=on|off|toggle  select, clear or switch the accelerator's box\n"
           "  --dwell=on|off|toggle        the same for the dwell click\n"
           "  --autoclick=on|off|toggle    the same for auto-click\n"
           "  --press-key    press the auto-click key in the running copy (bind it to a\n"
           "                 key); --press-f10 is its other name\n"
           "  --show         show the running copy's window, as a start without arguments\n"
           "  --autostart=1  start Zelvaro at sign-in (--autostart=0: no longer)\n"
           "  --help         print these lines\n"
           "  --version      print the version\n";
}

// Box 1 with Toggle gives "dwell=toggle\n". Help, Version, Autostart and Refuse, or a box number
// that is not in the table, give an empty text.
std::string RequestText(const CommandLine& request) {
    switch (request.action) {
    case CommandLine::Action::Show:
    case CommandLine::Action::Run:
        return "show\n";
    case CommandLine::Action::PressKey:
        // The text older copies already answer.
        return "press-f10\n";
    case CommandLine::Action::Box:
        for (const BoxName& b : kBoxes)
            for (const ChangeName& c : kChanges)
                if (b.box == request.box && c.change == request.change)
                    return std::string(b.name) + "=" + std::string(c.name) + "\n";
        break;
    default:
        break;
    }
    return {};
}

std::optional<CommandLine> ReadRequestText(std::string_view text) {
    // Just one newline is dropped, so "show\n\n" matches nothing.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    CommandLine line;
    if (text == "show") {
        line.action = CommandLine::Action::Show;
        return line;
    }
    if (text == "press-f10") {
        line.action = CommandLine::Action::PressKey;
        return line;
    }
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    // Split at the first '=': "dwell=on=x" asks for the change "on=x", which is unknown and gives
    // nothing.
    return BoxRequest(text.substr(0, equals), text.substr(equals + 1));
}

} // namespace zelvaro
