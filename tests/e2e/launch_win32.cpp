// A helper for the end-to-end tests: starts a program the way a parent does
// that fills in nothing of the start-up information but its size, so that
// the child is given no show command at all (dwFlags 0, wShowWindow 0, which
// is also SW_HIDE). The program starts in its own folder; the helper does
// not wait for it.
//   launch PROGRAM      exits 0 once the program has started, 1 if it could not
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: launch PROGRAM\n");
        return 2;
    }
    std::string folder = argv[1];
    folder.erase(folder.find_last_of("\\/") + 1);
    std::string commandLine = std::string("\"") + argv[1] + "\"";
    STARTUPINFOA startup;
    std::memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process))
        return 1;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
