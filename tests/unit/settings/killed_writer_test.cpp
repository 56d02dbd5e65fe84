// A writer process killed at random moments must never leave the file beside
// the program torn. Needs fork, so it runs in the native build only; the
// Windows build has its own with TerminateProcess.
#ifndef _WIN32

#include "contract/settings/scratch_folder.h"
#include "contract/settings/whole_settings_file.h"
#include "settings/mod_ini.h"
#include "settings/portable_platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace zelvaro::test {
namespace {

// Writes the six keys in turn, the i-th write giving the value i, and says so
// through the pipe once write `signalAfter` (at least 5: each key written) is done.
[[noreturn]] void RunWriter(const std::string& programPath, const std::string& tempFolder,
                            int ready, long signalAfter) {
    setenv("TMPDIR", tempFolder.c_str(), 1);
    ModINI store(std::make_unique<PortableSettingsPlatform>(programPath));
    for (long i = 0; i < 10'000'000; ++i) {
        store.WriteSetting(kSettingKeys[static_cast<std::size_t>(i % 6)], std::to_string(i),
                           "Settings");
        if (i == signalAfter && write(ready, "!", 1) != 1) _exit(2);
    }
    _exit(0);
}

TEST(KilledWriter, FileBesideTheProgramStaysWhole) {
    constexpr int kRuns = 300;
    ScratchFolder scratch;
    const std::string programFolder = scratch.MakeFolder("program");
    const std::string tempFolder = scratch.MakeFolder("temp");
    const std::string beside = programFolder + "/zelvaro.ini";
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pause(0, 20'000);
    // The kill follows a chosen write, so the kills spread over many writes
    // however slowly the writer runs (a loaded machine, a sanitizer build).
    std::uniform_int_distribution<long> killAfter(5, 64);
    std::set<long> latestSeen;
    int killedInTheMiddle = 0;
    int cutDuringACopy = 0;

    for (int run = 0; run < kRuns; ++run) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const long signalAfter = killAfter(random);
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            close(pipeEnds[0]);
            RunWriter(programFolder + "/zelvaro.exe", tempFolder, pipeEnds[1], signalAfter);
        }
        close(pipeEnds[1]);
        char signal = 0;
        ASSERT_EQ(read(pipeEnds[0], &signal, 1), 1);
        close(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
        kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        killedInTheMiddle += WIFSIGNALED(status) ? 1 : 0;

        const std::string bytes = ReadBytes(beside);
        const long latest = LatestWriteInFile(bytes);
        ASSERT_GE(latest, signalAfter) << "run " << run << " left:\n" << bytes;
        latestSeen.insert(latest);
        // A temporary copy left behind shows the kill fell inside a copy.
        if (FileExists(beside + ".tmp")) {
            ++cutDuringACopy;
            std::filesystem::remove(beside + ".tmp");
        }
    }
    EXPECT_EQ(killedInTheMiddle, kRuns);
    ReportKills(kRuns, latestSeen, cutDuringACopy);
}

} // namespace
} // namespace zelvaro::test

#endif
