#include "app/show_request_win32.h"

namespace zelvaro {

UINT ShowRequestMessage() {
    return RegisterWindowMessageA("Zelvaro-show-window");
}

namespace {

// The main window of another process of this program; none when no other
// copy runs.
HWND RunningCopy(const ShowRequestCalls& calls, DWORD& process) {
    // This copy has made a main window of its own by now; it is passed over.
    for (HWND window = FindWindowExA(nullptr, nullptr, kMainWindowClass, nullptr);
         window != nullptr; window = FindWindowExA(nullptr, window, kMainWindowClass, nullptr)) {
        process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == 0 || process == calls.currentProcessId()) continue;
        return window;
    }
    return nullptr;
}

} // namespace

HandOver HandToRunningCopy(const CommandLine& request, const ShowRequestCalls& calls) {
    const std::string text = RequestText(request);
    if (request.action == CommandLine::Action::Show || request.action == CommandLine::Action::Run ||
        text.empty())
        return AskRunningCopyToShow(calls) ? HandOver::Taken : HandOver::NoCopy;
    DWORD process = 0;
    const HWND window = RunningCopy(calls, process);
    if (window == nullptr) return HandOver::NoCopy;
    COPYDATASTRUCT data{kRequestTag, static_cast<DWORD>(text.size() + 1),
                        const_cast<char*>(text.c_str())};
    DWORD_PTR answer = FALSE;
    // A copy that hangs does not hang this one.
    const LRESULT sent =
        SendMessageTimeoutA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                            SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000, &answer);
    return sent != 0 && answer == TRUE ? HandOver::Taken : HandOver::Refused;
}

std::optional<CommandLine> ReadCopyData(const COPYDATASTRUCT* data) {
    if (data == nullptr || data->dwData != kRequestTag || data->lpData == nullptr ||
        data->cbData < 2 || data->cbData > kLongestRequest)
        return std::nullopt;
    const auto* bytes = static_cast<const char*>(data->lpData);
    const std::string_view text(bytes, data->cbData - 1);
    if (bytes[data->cbData - 1] != '\0' || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    return ReadRequestText(text);
}

bool AskRunningCopyToShow(const ShowRequestCalls& calls) {
    const UINT message = ShowRequestMessage();
    if (message == 0) return false;
    DWORD process = 0;
    const HWND window = RunningCopy(calls, process);
    if (window == nullptr) return false;
    // The copy just started may give the foreground away; the running one
    // could not take it by itself.
    static_cast<void>(calls.allowSetForegroundWindow(process));
    return PostMessageA(window, message, 0, 0) != FALSE;
}

} // namespace zelvaro
