/*
 * Checks how arguments become one action, and how a request becomes a line of text and is read
 * back. The first table feeds argument lists to ReadCommandLine and compares the action, or the
 * message of a refusal. A second table takes the box arguments through RequestText and
 * ReadRequestText, which must agree on the same line. The remaining tests hold the usage text to
 * what the reader accepts, and fix which texts count as a request and which don't.
 */
#include "app/command_line.h"

#include "unit/support/case_name.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

using Action = CommandLine::Action;

// One list of arguments and its answer. autostart is compared only for Action::Autostart and named
// only for Action::Refuse; in other rows they are fillers. The views point at string literals, so
// they stay valid for the whole run.
struct ArgumentsCase {
    const char* name;
    std::vector<std::string_view> arguments;
    Action action;
    bool autostart;
    const char* named; // what the refusal's line must name; "" for none
};

class CommandLineTest : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineTest, EachArgumentAsksForItsOwnAnswer) {
    const ArgumentsCase& c = GetParam();
    const CommandLine line = ReadCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action);
    if (c.action == Action::Autostart) {
        EXPECT_EQ(line.autostart, c.autostart);
    }
    if (c.action == Action::Refuse) {
        // The message is printed on failure, since the row's name alone doesn't show what the
        // refusal said.
        EXPECT_NE(line.message.find(c.named), std::string::npos) << line.message;
        // rfind with position 0 can match only at the start, so this is a "begins with" test.
        EXPECT_EQ(line.message.rfind("zelvaro: ", 0), 0u) << line.message;
        // One line on standard error, whatever was typed.
        EXPECT_EQ(line.message.find('\n'), std::string::npos);
        // The limit means a refusal can't repeat an argument of any length; the very_long row
        // therefore asks only for its beginning, "--xxxx".
        EXPECT_LT(line.message.size(), 160u);
    } else {
        // A message belongs to a refusal alone; an accepted line must leave it empty.
        EXPECT_TRUE(line.message.empty()) << line.message;
    }
}

// The rows fix an order of precedence. An unknown argument is refused even beside --help; then
// help wins over version, and version over a request, wherever they stand. Repeating one request
// is fine, also under its two names, but two different ones are refused with "one request". Values
// match whole and in lower case: --autostart=10 and --autoclick=ON are both refused. Where named
// has quotes inside it, the message must show the argument quoted in full.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        ArgumentsCase{"none", {}, Action::Run, false, ""},
        ArgumentsCase{"help", {"--help"}, Action::Help, false, ""},
        ArgumentsCase{"short_help", {"-h"}, Action::Help, false, ""},
        ArgumentsCase{"version", {"--version"}, Action::Version, false, ""},
        ArgumentsCase{"help_before_a_request", {"--press-f10", "--help"}, Action::Help, false, ""},
        ArgumentsCase{"help_before_version", {"--version", "--help"}, Action::Help, false, ""},
        ArgumentsCase{
            "version_before_a_request", {"--autostart=1", "--version"}, Action::Version, false, ""},
        ArgumentsCase{"autostart_on", {"--autostart=1"}, Action::Autostart, true, ""},
        ArgumentsCase{"autostart_off", {"--autostart=0"}, Action::Autostart, false, ""},
        ArgumentsCase{"autostart_twice_the_same",
                      {"--autostart=0", "--autostart=0"},
                      Action::Autostart,
                      false,
                      ""},
        ArgumentsCase{"press_f10", {"--press-f10"}, Action::PressKey, false, ""},
        ArgumentsCase{"press_key", {"--press-key"}, Action::PressKey, false, ""},
        ArgumentsCase{
            "both_names_of_one_press", {"--press-key", "--press-f10"}, Action::PressKey, false, ""},
        ArgumentsCase{"show", {"--show"}, Action::Show, false, ""},
        ArgumentsCase{"dwell_without_value", {"--dwell"}, Action::Refuse, false, "--dwell"},
        ArgumentsCase{"dwell_empty_value", {"--dwell="}, Action::Refuse, false, "--dwell"},
        ArgumentsCase{"dwell_other_value", {"--dwell=yes"}, Action::Refuse, false, "--dwell"},
        ArgumentsCase{"dwell_longer_value", {"--dwell=onward"}, Action::Refuse, false, "--dwell"},
        ArgumentsCase{
            "autoclick_in_capitals", {"--autoclick=ON"}, Action::Refuse, false, "--autoclick"},
        ArgumentsCase{"accelerator_longer_name",
                      {"--accelerators=on"},
                      Action::Refuse,
                      false,
                      "\"--accelerators=on\""},
        ArgumentsCase{
            "two_boxes", {"--dwell=on", "--accelerator=on"}, Action::Refuse, false, "one request"},
        ArgumentsCase{"one_box_two_ways",
                      {"--dwell=on", "--dwell=off"},
                      Action::Refuse,
                      false,
                      "one request"},
        ArgumentsCase{
            "show_and_a_box", {"--show", "--dwell=on"}, Action::Refuse, false, "one request"},
        ArgumentsCase{
            "autostart_other_value", {"--autostart=2"}, Action::Refuse, false, "--autostart"},
        ArgumentsCase{"autostart_no_value", {"--autostart"}, Action::Refuse, false, "--autostart"},
        ArgumentsCase{
            "autostart_empty_value", {"--autostart="}, Action::Refuse, false, "--autostart"},
        ArgumentsCase{
            "autostart_longer_value", {"--autostart=10"}, Action::Refuse, false, "--autostart"},
        ArgumentsCase{"unknown_flag", {"--frobnicate"}, Action::Refuse, false, "\"--frobnicate\""},
        ArgumentsCase{"flag_that_only_starts_like_one",
                      {"--autostarted"},
                      Action::Refuse,
                      false,
                      "\"--autostarted\""},
        ArgumentsCase{"unknown_word", {"hello"}, Action::Refuse, false, "\"hello\""},
        ArgumentsCase{"empty_argument", {""}, Action::Refuse, false, "\"\""},
        ArgumentsCase{"unknown_beside_help", {"--help", "-x"}, Action::Refuse, false, "\"-x\""},
        ArgumentsCase{"unknown_after_a_request",
                      {"--press-f10", "--nope"},
                      Action::Refuse,
                      false,
                      "\"--nope\""},
        ArgumentsCase{
            "two_requests", {"--autostart=1", "--press-f10"}, Action::Refuse, false, "one request"},
        ArgumentsCase{
            "on_and_off", {"--autostart=1", "--autostart=0"}, Action::Refuse, false, "one request"},
        ArgumentsCase{"line_broken_inside", {"--a\nb"}, Action::Refuse, false, "--a"},
        ArgumentsCase{
            "very_long",
            {std::string_view("--xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                              "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                              "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx")},
            Action::Refuse,
            false,
            "--xxxx"}),
    CaseName);

// Ties the usage text to the reader: each form must appear in the text, and an argument of that
// form must not be refused. An argument missing from this list goes unnoticed, so a new one needs
// a row here.
TEST(CommandLineUsage, NamesEveryArgumentItReads) {
    const std::string usage = UsageText();
    EXPECT_EQ(usage.rfind("Usage: zelvaro", 0), 0u);
    // As the usage shows it, and one argument of that form.
    const std::pair<const char*, const char*> arguments[] = {
        {"--autostart=1", "--autostart=1"},
        {"--autostart=0", "--autostart=0"},
        {"--press-f10", "--press-f10"},
        {"--press-key", "--press-key"},
        {"--show", "--show"},
        {"--accelerator=on|off|toggle", "--accelerator=on"},
        {"--dwell=on|off|toggle", "--dwell=off"},
        {"--autoclick=on|off|toggle", "--autoclick=toggle"},
        {"--help", "--help"},
        {"--version", "--version"},
    };
    // The two halves differ where the usage shows alternatives: "--dwell=on|off|toggle" is looked
    // up as text, while "--dwell=off" is what gets read.
    for (const auto& [shown, argument] : arguments) {
        EXPECT_NE(usage.find(shown), std::string::npos) << shown;
        EXPECT_NE(ReadCommandLine({argument}).action, Action::Refuse) << argument;
    }
    EXPECT_EQ(usage.back(), '\n');
}

// box is the number the reader must give for the named box, and text is the full line that
// travels, with its newline.
struct BoxCase {
    const char* name;
    const char* argument;
    int16_t box;
    BoxChange change;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's bytes.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxRequests : public ::testing::TestWithParam<BoxCase> {};

// Each box argument names its box and change, travels as its own line, and
// that line reads back as the same request.
TEST_P(BoxRequests, ReadTravelAndReadBack) {
    const BoxCase& c = GetParam();
    const CommandLine line = ReadCommandLine({c.argument});
    // Stops here if the argument isn't read as a box request, since box and change would then say
    // nothing; the message tells why.
    ASSERT_EQ(line.action, Action::Box) << line.message;
    EXPECT_EQ(line.box, c.box);
    EXPECT_EQ(line.change, c.change);
    EXPECT_EQ(RequestText(line), c.text);
    // Reads the table's text rather than RequestText's result, so writing and reading are each
    // held to the same fixed line and can't be wrong together unnoticed.
    const std::optional<CommandLine> back = ReadRequestText(c.text);
    // Must stop the test on an empty optional, because the lines below dereference it.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->action, Action::Box);
    EXPECT_EQ(back->box, c.box);
    EXPECT_EQ(back->change, c.change);
}

// In the second row "--dwell=toggle" gives box 1 and BoxChange::Toggle, and travels as
// "dwell=toggle\n": the dashes go and a newline is added.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxRequests,
    ::testing::Values(
        BoxCase{"AcceleratorOn", "--accelerator=on", 0, BoxChange::On, "accelerator=on\n"},
        BoxCase{"DwellToggle", "--dwell=toggle", 1, BoxChange::Toggle, "dwell=toggle\n"},
        BoxCase{"DwellOff", "--dwell=off", 1, BoxChange::Off, "dwell=off\n"},
        BoxCase{"AutoClickOn", "--autoclick=on", 3, BoxChange::On, "autoclick=on\n"}),
    CaseName);

// The show and the key keep the lines older copies answer.
TEST(Requests, ShowAndTheKeyTravelAsBefore) {
    EXPECT_EQ(RequestText(ReadCommandLine({"--show"})), "show\n");
    // No arguments is Action::Run in the table above, not Action::Show, yet it travels as the same
    // line.
    EXPECT_EQ(RequestText(ReadCommandLine({})), "show\n");
    // Both names of the key press travel under the one name press-f10; "press-key\n" is refused as
    // a received text below.
    EXPECT_EQ(RequestText(ReadCommandLine({"--press-key"})), "press-f10\n");
    EXPECT_EQ(ReadRequestText("show\n")->action, Action::Show);
    // The closing newline may be absent when reading, though a second one is refused, as
    // "show\n\n" below shows.
    EXPECT_EQ(ReadRequestText("press-f10")->action, Action::PressKey);
    // Autostart has no line of its own: its text is empty, and an empty text reads back as no
    // request.
    EXPECT_EQ(RequestText(ReadCommandLine({"--autostart=1"})), "");
}

// A received text is one of the known lines exactly, or nothing.
TEST(Requests, AnyOtherTextIsNoRequest) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of each literal, embedded zeros included. "show\0"sv has five
    // characters; as a plain C string it would end at the zero and read as "show", hiding the
    // case.
    for (const std::string_view text :
         {""sv, "\n"sv, "show\n\n"sv, "Show\n"sv, "dwell\n"sv, "dwell=\n"sv, "dwell=on=off\n"sv,
          "=on\n"sv, "chk1=on\n"sv, "dwell=on\r\n"sv, " dwell=on\n"sv, "show\0"sv,
          "dwell=tog\0gle"sv, "autostart=1\n"sv, "press-key\n"sv}) {
        EXPECT_FALSE(ReadRequestText(text).has_value()) << text;
    }
}

} // namespace
} // namespace zelvaro::test
