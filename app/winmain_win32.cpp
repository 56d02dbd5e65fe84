// The program: one window, its start-up, and the message loop.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/program_win32.h"
#include "settings/settings_win32.h"

namespace {

// The arguments after the program's name, as ASCII: any other character
// reads as '?', which no argument holds, so such an argument is unknown.
std::vector<std::string> Arguments() {
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return arguments;
    for (int i = 1; i < count; ++i) {
        std::string argument;
        for (const wchar_t* c = wide[i]; *c != L'\0'; ++c)
            argument.push_back(*c >= 0x20 && *c < 0x7f ? static_cast<char>(*c) : '?');
        arguments.push_back(std::move(argument));
    }
    LocalFree(wide);
    return arguments;
}

// The exit statuses a script can read.
constexpr int kDone = 0;
constexpr int kNotTaken = 1;
constexpr int kRefused = 2;

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    const std::vector<std::string> arguments = Arguments();
    const zelvaro::CommandLine line =
        zelvaro::ReadCommandLine(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    using Action = zelvaro::CommandLine::Action;
    switch (line.action) {
    case Action::Refuse:
        MessageBoxA(nullptr, line.message.c_str(), "Zelvaro", MB_OK | MB_ICONERROR);
        return kRefused;
    case Action::Autostart:
        // The sign-in entry is the Linux desktop's; Windows has none here.
        MessageBoxA(nullptr, "zelvaro: --autostart is for the Linux program", "Zelvaro",
                    MB_OK | MB_ICONERROR);
        return kRefused;
    case Action::Help:
        MessageBoxA(nullptr, zelvaro::UsageText().c_str(), "Zelvaro", MB_OK);
        return kDone;
    case Action::Version:
        MessageBoxA(nullptr, "Zelvaro " ZELVARO_VERSION, "Zelvaro", MB_OK);
        return kDone;
    case Action::PressKey:
        // One press for the running copy; a copy started for one press would
        // only stand there, so none is.
        return zelvaro::HandToRunningCopy(line) == zelvaro::HandOver::Taken ? kDone : kNotTaken;
    default:
        break;
    }

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    // Without version 6 the controls still work in their classic look.
    static_cast<void>(InitCommonControlsEx(&controls));

    const auto settings = zelvaro::MakeWin32Settings();
    zelvaro::Program program(instance, *settings);
    program.SetHandOver(line);
    // A second instance, or a window that cannot be made, ends here
    // silently; a plain second start as it always did, a request with its
    // status.
    if (!program.Start()) {
        if (line.action == Action::Run) return kDone;
        return program.HandOverResult() == zelvaro::HandOver::Taken ? kDone : kNotTaken;
    }
    zelvaro::MainWindowWin32& window = program.Window();
    // No copy ran: this one does what was asked of it.
    if (line.action == Action::Box) window.Apply(line);
    window.Show(showCommand);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (window.PreTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
