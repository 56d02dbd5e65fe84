// The one place that wires the program: the fonts, the caption measurer and
// the tab strip, the window's logic over the Windows platform, the engine's timers
// and the tray icon are made here and handed to the main window.
#pragma once

#include <windows.h>

#include <optional>

#include "engine/engine_platform_win32.h"
#include "engine/timers_win32.h"
#include "settings/settings_store.h"
#include "tabstrip/gdi_text_measurer_win32.h"
#include "tabstrip/tab.h"
#include "tray/tray_win32.h"
#include "window/main_window.h"
#include "window/main_window_platform_win32.h"
#include "window/main_window_win32.h"

namespace zelvaro {

class Program {
public:
    // The settings store must outlive the program.
    Program(HINSTANCE instance, SettingsStore& settings);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Makes the window, its timers and runs start-up. False when the program
    // must end at once (another instance runs, or the window could not be made).
    bool Start();
    MainWindowWin32& Window() { return window_; }
    GdiTextMeasurer& Measurer() { return measurer_; }
    FontCache& Fonts() { return fonts_; }

private:
    // First, so that it goes last: the window's controls and the measurer
    // hold its fonts until they are gone.
    FontCache fonts_;
    Win32WindowPlatform platform_;
    Win32EnginePlatform enginePlatform_;
    GdiTextMeasurer measurer_{fonts_};
    Tab tb_{measurer_};
    MainWindow logic_;
    TrayIcon tray_;
    // The timers need the window; they are made once it exists.
    std::optional<Timers> timers_;
    // Declared last so that it goes first: its end still stops the timers
    // and takes the tray icon away.
    MainWindowWin32 window_;
};

} // namespace zelvaro
