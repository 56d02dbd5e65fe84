// What one option change costs on real files: the write into the working copy
// and the copy over the file beside the program, and what the one-step
// replacement costs next to a plain copy.
#include "settings/atomic_copy.h"
#include "settings/mod_ini.h"
#include "settings/portable_platform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A program folder and a temporary folder for one benchmark.
struct Folders {
    Folders() {
        // Taken once: each benchmark points TMPDIR at a folder of its own.
        static const fs::path base = fs::temp_directory_path();
        root = base / ("zelvaro-bench-" + std::to_string(std::rand()));
        fs::create_directories(root / "program");
        fs::create_directories(root / "temp");
        setenv("TMPDIR", (root / "temp").c_str(), 1);
    }
    ~Folders() {
        std::error_code error;
        fs::remove_all(root, error);
    }
    fs::path root;
};

zelvaro::ModINI Store(const Folders& folders) {
    return zelvaro::ModINI(std::make_unique<zelvaro::PortableSettingsPlatform>(
        (folders.root / "program" / "zelvaro.exe").string()));
}

void WriteSettingWithMirror(benchmark::State& state) {
    Folders folders;
    zelvaro::ModINI store = Store(folders);
    int value = 0;
    for (auto _ : state)
        store.WriteSetting("SPEED", std::to_string(value++ % 51), "Settings");
}
BENCHMARK(WriteSettingWithMirror);

void ReadSetting(benchmark::State& state) {
    Folders folders;
    zelvaro::ModINI store = Store(folders);
    for (const char* key : {"CHK0", "CHK1", "CHK2", "CHK3", "SPEED", "AUTOcLICKTIME"})
        store.WriteSetting(key, "1", "Settings");
    for (auto _ : state)
        benchmark::DoNotOptimize(store.ReadSetting("SPEED", "0", "Settings"));
}
BENCHMARK(ReadSetting);

void CopySettingsFile(benchmark::State& state) {
    Folders folders;
    const fs::path source = folders.root / "temp" / "source.ini";
    const fs::path destination = folders.root / "program" / "destination.ini";
    std::ofstream(source, std::ios::binary) << "[Settings]\r\nCHK0=1\r\nCHK1=0\r\nCHK2=0\r\nCHK3="
                                               "1\r\nSPEED=25\r\nAUTOcLICKTIME=750\r\n";
    const bool oneStep = state.range(0) != 0;
    for (auto _ : state) {
        if (oneStep)
            zelvaro::CopyFileAtomically(source.string(), destination.string());
        else
            fs::copy_file(source, destination, fs::copy_options::overwrite_existing);
    }
    state.SetLabel(oneStep ? "temporary file, then rename" : "plain copy in place");
}
BENCHMARK(CopySettingsFile)->Arg(0)->Arg(1);

} // namespace
