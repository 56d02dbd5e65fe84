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
#include "window/click_bar_win32.h"
#include "window/countdown_ring_win32.h"
#include "window/main_window.h"
#include "window/main_window_platform_win32.h"
#include "window/main_window_win32.h"
#include "window/window_boxes.h"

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
    // What this start asks of the running copy, before Start.
    void SetHandOver(const CommandLine& request) { platform_.SetHandOver(request); }
    // After a Start that found another copy: what came of the hand-over.
    HandOver HandOverResult() const { return platform_.HandOverResult(); }
    MainWindowWin32& Window() { return window_; }
    // The click bar; none before start-up.
    ClickBarWin32* Bar() { return bar_ ? &*bar_ : nullptr; }
    CountdownRingWin32* Ring() { return ring_ ? &*ring_ : nullptr; }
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
    // The icon's menu shows and toggles the window's boxes.
    WindowBoxes boxes_{logic_};
    Win32Tray tray_;
    // The timers need the window; they are made once it exists.
    std::optional<Win32Timers> timers_;
    // Declared last so that it goes first: its end still stops the timers
    // and takes the tray icon away.
    MainWindowWin32 window_;
    // Made once start-up has read its options; goes before the window.
    std::optional<ClickBarWin32> bar_;
    std::optional<CountdownRingWin32> ring_;
    HINSTANCE instance_;
};

} // namespace zelvaro
