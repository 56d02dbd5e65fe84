// OpenWebPage hands the address to the shell to open with its default action.
// The address here is this test program itself: the shell starts it, and the
// copy it starts reports how it was started (show command, parameters, folder).
#include "support/web_page_win32.h"

#include "contract/settings/scoped_variable.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace zelvaro {
namespace {

constexpr const char* kReportVariable = "ZELVARO_WEB_PAGE_REPORT";
constexpr const char* kChildTest = "OpenWebPageChild.DISABLED_ReportsHowItWasStarted";

std::string CurrentFolder() {
    char folder[MAX_PATH] = {};
    return std::string(folder, GetCurrentDirectoryA(MAX_PATH, folder));
}

// The command line after the program's name, which may be quoted.
std::string Parameters(const std::string& commandLine) {
    std::size_t end = 0;
    if (!commandLine.empty() && commandLine[0] == '"')
        end = commandLine.find('"', 1);
    else
        end = commandLine.find(' ');
    if (end == std::string::npos) return {};
    const std::string rest = commandLine.substr(end + 1);
    const std::size_t first = rest.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : rest.substr(first);
}

// Runs only in the copy that OpenWebPage starts; it finds its filter and the
// report's path in the environment it inherited, since it gets no parameters.
TEST(OpenWebPageChild, DISABLED_ReportsHowItWasStarted) {
    const char* reportVariable = std::getenv(kReportVariable);
    if (reportVariable == nullptr) GTEST_SKIP() << "started by OpenWebPage only";
    const std::string report = reportVariable;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : -1;
    const std::string part = report + ".part";
    {
        std::ofstream out(part, std::ios::binary);
        out << show << '\n' << CurrentFolder() << '\n' << Parameters(GetCommandLineA()) << '\n';
    }
    // The report appears whole or not at all.
    ASSERT_TRUE(MoveFileA(part.c_str(), report.c_str()));
}

std::string WaitForFile(const std::string& path) {
    // Generous: under Wine a program start can take seconds on a busy machine.
    for (int i = 0; i < 1200; ++i) {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        }
        Sleep(50);
    }
    return {};
}

TEST(OpenWebPage, OpensTheAddressInANormalWindowWithNoParametersOrFolder) {
    char module[MAX_PATH] = {};
    const std::string program(module, GetModuleFileNameA(nullptr, module, MAX_PATH));
    char temp[MAX_PATH] = {};
    const std::string report = std::string(temp, GetTempPathA(MAX_PATH, temp)) +
                               "zelvaro-web-page-" + std::to_string(GetCurrentProcessId());
    DeleteFileA(report.c_str());
    {
        // The started copy inherits these, since it gets no parameters.
        test::ScopedVariable where(kReportVariable, report);
        test::ScopedVariable filter("GTEST_FILTER", kChildTest);
        test::ScopedVariable disabled("GTEST_ALSO_RUN_DISABLED_TESTS", "1");
        OpenWebPage(program);
    }
    const std::string text = WaitForFile(report);
    DeleteFileA(report.c_str());
    ASSERT_FALSE(text.empty()) << "the shell did not start " << program;

    std::istringstream lines(text);
    int show = 0;
    std::string folder, parameters;
    lines >> show;
    lines.ignore();
    std::getline(lines, folder);
    std::getline(lines, parameters);
    EXPECT_EQ(show, SW_SHOWNORMAL);
    // Without a folder of its own the started program works in the caller's.
    EXPECT_EQ(folder, CurrentFolder());
    EXPECT_EQ(parameters, "");
}

BOOL CALLBACK CountWindow(HWND, LPARAM counter) {
    ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

int WindowsOfThisThread() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST(OpenWebPage, AnAddressThatCannotBeOpenedPassesSilently) {
    char temp[MAX_PATH] = {};
    const std::string missing =
        std::string(temp, GetTempPathA(MAX_PATH, temp)) + "zelvaro-no-such-folder\\page.html";
    const int before = WindowsOfThisThread();
    // Returns at once: no message box waits for an answer, and none is left behind.
    OpenWebPage(missing);
    EXPECT_EQ(WindowsOfThisThread(), before);
}

} // namespace
} // namespace zelvaro
