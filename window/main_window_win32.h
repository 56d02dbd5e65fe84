// frmMain on Windows: the top-level window, its page panels, native controls
// as views of the control objects, the painted labels, the tab strip, the
// tray icon and the engine's timers.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/command_line.h"
#include "app/shutdown_block_win32.h"
#include "engine/engine_platform_win32.h"
#include "engine/timers_win32.h"
#include "settings/settings_store.h"
#include "support/unique_handle_win32.h"
#include "tabstrip/font_cache_win32.h"
#include "tabstrip/tab.h"
#include "window/main_window.h"
#include "window/main_window_labels_win32.h"
#include "window/main_window_layout.h"
#include "window/main_window_platform_win32.h"
#include "window/window_icons_win32.h"

namespace zelvaro {

class GdiTextMeasurer;
class Win32Tray;

// Whether the desktop's high-contrast setting is on.
bool SystemHighContrast();

// What the window is made of, made by its owner and outliving the window.
struct WindowParts {
    Win32WindowPlatform& platform;
    Win32EnginePlatform& enginePlatform;
    // The fonts of the controls, labels and captions, made once for all.
    FontCache& fonts;
    GdiTextMeasurer& measurer;
    Tab& tb;
    MainWindow& logic;
    Win32Tray& tray;
};

class MainWindowWin32 {
public:
    MainWindowWin32(HINSTANCE instance, SettingsStore& settings, const WindowParts& parts);
    ~MainWindowWin32();
    MainWindowWin32(const MainWindowWin32&) = delete;
    MainWindowWin32& operator=(const MainWindowWin32&) = delete;

    // Creates the window with its controls and the tray's Trayzor; false
    // when the window could not be made.
    bool Create();
    // The engine's timers on this window, for the TimZOR controls to run.
    void UseTimers(Win32Timers& timers) { timers_ = &timers; }
    // Runs start-up; false when another instance runs and the program must
    // end at once.
    bool Load();
    // Does what another start asked: a box set, or one press of the key.
    void Apply(const CommandLine& request);
    // Shows the window with the focus on the tab strip.
    void Show(int showCommand);
    // Keyboard navigation of the window: the page keys, Tab and Shift+Tab over
    // what can be seen, and the access keys. True when the message was used up.
    bool PreTranslate(const MSG& msg);

    HWND Handle() const { return window_.get(); }
    // The native window of a control (null for labels and the hidden Trayzor).
    HWND ChildWindow(ControlRef ref) const;
    MainWindow& Logic() { return logic_; }
    // The calls that set the reason shown while the end of the session waits
    // for the quit question; the system's own unless a test gives others.
    void SetShutdownBlockCalls(const ShutdownBlockCalls& calls) { shutdownBlock_ = calls; }
    // How the window learns whether high contrast is on; the system's
    // setting unless a test gives another. Read at every change of the
    // system's colours or settings.
    void SetHighContrastQuery(std::function<bool()> query) { highContrast_ = std::move(query); }
    // The engine's four timers; null until they are given.
    const Win32Timers* EngineTimers() const { return timers_; }

private:
    LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnPageMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    bool OnCommand(WPARAM wParam, LPARAM lParam);
    void OnScroll(WPARAM wParam, LPARAM lParam);
    // The quit question; true when the window may close.
    bool AskToQuit();

    std::optional<ControlRef> FocusedControl() const;
    // The pages' colours follow the system: high contrast, or too little
    // contrast between the button text and white.
    void UpdatePageColours();
    HBRUSH PageBrush() const;
    // A change of the system, passed on to the window's logic.
    void SystemChanged(SystemEvent event);
    void KeepFocusInSight();

    bool RegisterClasses();
    void CreateChildren();
    HWND CreateChild(const ControlLayout& c, HWND parent);
    // Makes one row's native window (or painted label) on its container.
    void MakeRow(const ControlLayout& c);
    // Brings the More page forward, making it and its controls the first time.
    void ShowMorePage();
    // Ties the control's model to its native view.
    void Bind(const ControlLayout& c, HWND hwnd);
    // A layout row's place in the table; the row a child window was made for.
    static std::size_t Row(const ControlLayout& c);
    const ControlLayout* RowOf(HWND child) const;
    HWND Strip() const { return ChildWindow({ControlName::Tb, 0}); }
    // The layout's font at the window's resolution, made once and kept.
    HFONT Font(TextFont font);
    // The banner for the window's resolution, and the controls' fonts there.
    void MakeDpiResources();
    // WM_DPICHANGED: the window takes the suggested rectangle and lays out
    // everything again from the twips at the new resolution.
    void OnDpiChanged(int dpi, const RECT& suggested);
    void PlaceChildren();
    RECT Pixels(const ControlLayout& c) const;
    int ToPixels(int32_t twips) const;

    HINSTANCE instance_;
    SettingsStore& settings_;
    Win32WindowPlatform& platform_;
    Win32EnginePlatform& enginePlatform_;
    GdiTextMeasurer& measurer_;
    Tab& tb_;
    MainWindow& logic_;
    Win32Tray& tray_;
    FontCache& fonts_;
    bool trayAttached_ = false;
    Win32Timers* timers_ = nullptr;
    ShutdownBlockCalls shutdownBlock_ = SystemShutdownBlockCalls();
    std::function<bool()> highContrast_ = SystemHighContrast;

    // The window: one still there when this object goes is destroyed.
    UniqueWindow window_;
    // The native window of each layout row; null for labels and Trayzor.
    std::vector<HWND> children_ = std::vector<HWND>(MainWindowLayout().size());
    PaintedLabels labels_;
    bool updatingEdit_ = false;
    bool moreMade_ = false;
    bool systemColours_ = false;
    int dpi_ = 96;

    WindowIcons icons_;
    UniqueBitmap banner_;
    UniqueBrush white_;
};

} // namespace zelvaro
