// A writer process killed at random moments must never leave the file beside
// the program torn. The writer is this test program itself, started again
// with a filter that runs only the writer.
#include "win32/settings/scratch_program_platform_win32.h"

#include "contract/settings/scoped_variable.h"
#include "contract/settings/scratch_folder.h"
#include "contract/settings/whole_settings_file.h"
#include "settings/mod_ini.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <set>

namespace zelvaro::test {
namespace {

constexpr const char* kFolderVariable = "ZELVARO_KILLED_WRITER_FOLDER";
constexpr const char* kReadyVariable = "ZELVARO_KILLED_WRITER_READY";
constexpr const char* kReadyAtVariable = "ZELVARO_KILLED_WRITER_READY_AT";

// Runs only as the child of the test below: writes the six keys in turn, the
// i-th write giving the value i, and sets the event at the write it is told.
TEST(KilledWriterChild, DISABLED_WritesUntilKilled) {
    const char* folderVariable = std::getenv(kFolderVariable);
    if (folderVariable == nullptr) GTEST_SKIP() << "started by KilledWriter only";
    const std::string folder = folderVariable;
    SetEnvironmentVariableA("TMP", (folder + "\\temp").c_str());
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, std::getenv(kReadyVariable));
    ASSERT_NE(ready, nullptr);
    const char* readyAtText = std::getenv(kReadyAtVariable);
    const long readyAt = readyAtText != nullptr ? std::atol(readyAtText) : 5;
    ModINI store(std::make_unique<ScratchProgramPlatform>(folder + "\\program"));
    for (long i = 0; i < 10'000'000; ++i) {
        store.WriteSetting(kSettingKeys[static_cast<std::size_t>(i % 6)], std::to_string(i),
                           "Settings");
        if (i == readyAt) SetEvent(ready);
    }
}

// Starts the writer with its output thrown away; gives its process handle.
HANDLE StartWriter() {
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string command = std::string("\"") + module +
                          "\" --gtest_also_run_disabled_tests"
                          " --gtest_filter=KilledWriterChild.DISABLED_WritesUntilKilled";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = nul;
    startup.hStdError = nul;
    PROCESS_INFORMATION process{};
    BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  nullptr, &startup, &process);
    CloseHandle(nul);
    if (!started) return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

TEST(KilledWriter, FileBesideTheProgramStaysWhole) {
    constexpr int kRuns = 200;
    ScratchFolder scratch;
    const std::string beside = scratch.MakeFolder("program") + "\\zelvaro.ini";
    scratch.MakeFolder("temp");
    ScopedVariable folder(kFolderVariable, scratch.Folder());
    std::mt19937 random(11);
    std::uniform_int_distribution<DWORD> pause(0, 40);
    std::set<long> latestSeen;
    int cutDuringACopy = 0;

    for (int run = 0; run < kRuns; ++run) {
        const std::string name = "zelvaro-killed-writer-" + std::to_string(GetCurrentProcessId()) +
                                 "-" + std::to_string(run);
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
        ASSERT_NE(ready, nullptr);
        ScopedVariable readyName(kReadyVariable, name);
        // The kill follows a chosen write, so the kills spread over many
        // writes however slowly a loaded machine writes.
        ScopedVariable readyAt(kReadyAtVariable, std::to_string(5 + run % 40));
        HANDLE writer = StartWriter();
        ASSERT_NE(writer, nullptr);
        HANDLE waits[] = {ready, writer};
        DWORD woke = WaitForMultipleObjects(2, waits, FALSE, 120'000);
        if (woke == WAIT_OBJECT_0) Sleep(pause(random));
        TerminateProcess(writer, 9);
        WaitForSingleObject(writer, INFINITE);
        CloseHandle(writer);
        CloseHandle(ready);
        ASSERT_EQ(woke, WAIT_OBJECT_0) << "the writer did not get going in run " << run;

        const std::string bytes = ReadBytes(beside);
        const long latest = LatestWriteInFile(bytes);
        ASSERT_GE(latest, 5) << "run " << run << " left:\n" << bytes;
        latestSeen.insert(latest);
        // A temporary copy left behind shows the kill fell inside a copy.
        if (DeleteFileA((beside + ".tmp").c_str())) ++cutDuringACopy;
    }
    ReportKills(kRuns, latestSeen, cutDuringACopy);
}

} // namespace
} // namespace zelvaro::test
