#include "app/command_line.h"

#include "unit/support/case_name.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

using Action = CommandLine::Action;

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
        EXPECT_NE(line.message.find(c.named), std::string::npos) << line.message;
        EXPECT_EQ(line.message.rfind("zelvaro: ", 0), 0u) << line.message;
        // One line on standard error, whatever was typed.
        EXPECT_EQ(line.message.find('\n'), std::string::npos);
        EXPECT_LT(line.message.size(), 160u);
    } else {
        EXPECT_TRUE(line.message.empty()) << line.message;
    }
}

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
        ArgumentsCase{"press_f10", {"--press-f10"}, Action::PressF10, false, ""},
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
            "two_requests", {"--autostart=1", "--press-f10"}, Action::Refuse, false, "one of"},
        ArgumentsCase{
            "on_and_off", {"--autostart=1", "--autostart=0"}, Action::Refuse, false, "one of"},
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

TEST(CommandLineUsage, NamesEveryArgumentItReads) {
    const std::string usage = UsageText();
    EXPECT_EQ(usage.rfind("Usage: zelvaro", 0), 0u);
    for (const char* argument :
         {"--autostart=1", "--autostart=0", "--press-f10", "--help", "--version"}) {
        EXPECT_NE(usage.find(argument), std::string::npos) << argument;
        EXPECT_NE(ReadCommandLine({argument}).action, Action::Refuse) << argument;
    }
    EXPECT_EQ(usage.back(), '\n');
}

} // namespace
} // namespace zelvaro::test
