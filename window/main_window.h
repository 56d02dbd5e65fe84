// frmMain's logic: start-up, the option handlers, page switching, the web
// link and the quit question, over the portable control objects. The window
// also gives the mouse engine its parameters and owns it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "engine/engine.h"
#include "settings/settings_store.h"
#include "tabstrip/tab.h"
#include "window/controls.h"
#include "window/main_window_keys.h"
#include "window/main_window_layout.h"
#include "window/main_window_platform.h"
#include "window/more_options.h"
#include "window/window_view_rules.h"

namespace zelvaro {

// The model of a control the layout names; nothing for the ones without a
// model here (the strip, Trayzor, and the Label1 captions, which never change).
using ControlModel =
    std::variant<std::monostate, PagePanel*, CheckBox*, ScrollBar*, TextBox*, Label*>;

class MainWindow : public EngineParams {
public:
    MainWindow(MainWindowPlatform& platform, SettingsStore& settings, Tab& tb,
               EnginePlatform& enginePlatform);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Start-up. False when another instance runs: the program must end at
    // once, and nothing has been read or written.
    bool Load();
    // Asks before closing; sets cancel to 1 unless the user answers Yes. A
    // request that comes while the question is open is refused, not asked twice.
    void QueryUnload(int16_t& cancel);
    // The window is going away (closed, or the session ends): the timers
    // stop and the finer timer resolution is given back.
    void Unload();
    // The text of the quit question.
    std::string QuitQuestion() const;
    // The tab strip's Click: brings page n - 1 to the front.
    void TbClick(int16_t n);
    // The page in front: 0 at start, then the page of the tab last chosen.
    int8_t FrontPage() const { return front_; }
    // A page key chooses its tab the way a click on that tab does.
    void PressPageKey(PageKey key);
    // A click on one of the Label2 labels; only the web link acts.
    void Label2Click(int16_t index);
    // The user changed the regional settings: the separators are read again.
    // A delay text that is no number in the new notation is replaced, as the
    // delay's handler replaces one, so that the engine can always read it.
    void LocaleChanged();
    // A change of the system, as a view passes it on, done as its rule in
    // kSystemEventRules says; true when the view must choose the pages'
    // colours anew.
    bool SystemChanged(SystemEvent event);

    // The one place that ties the layout's names to the members below, so a
    // new control costs a layout row, a member and a line here.
    ControlModel ControlAt(ControlRef ref);

    MouseEngine& Engine() { return engine_; }
    const ProgramInfo& Info() const { return info_; }

    float ACC() const override;
    std::optional<int32_t> ACC2() const override;
    int16_t DoubleClickValue() const override;
    int32_t DwellInterval() const override;
    // The More page's radius in pixels of the screen.
    int32_t DwellRadius() const override;

    // The More page's options, as start-up read them.
    const MoreOptions& More() const { return more_; }
    // The More page changed an option: held to its range, and written when
    // it differs from what the option had.
    void SetMore(MoreNumber which, int64_t value);
    void SetAutoClickKey(const std::string& text);
    // The screen's dots per inch, which the radius is scaled by (96 until
    // the view says otherwise).
    void SetScreenDpi(int32_t dpi);

    // The options; box i runs TimZOR(i): 0 accelerator, 1 dwell click, 2 "Double
    // click", 3 auto-click on F10.
    std::array<CheckBox, 4> chkEnable;
    // The acceleration in percent.
    ScrollBar ScrACC{0, 50, 1, 25};
    // The dwell delay in milliseconds, as typed.
    TextBox txtAC{"750"};
    // Shows ScrACC's percentage.
    Label lblChngPC{"0%"};
    // The product name and version.
    Label lblVER{"VERSION"};
    // The pages' fixed texts; 2 is the web link.
    std::array<Label, 7> Label2;
    // The engine's four channels: accelerator, dwell click, position, auto-click.
    std::array<Timer, 4> TimZOR{Timer{20}, Timer{50}, Timer{50}, Timer{50}};
    // The pages, one per tab.
    std::array<PagePanel, 4> TBPage;

private:
    void CheckBoxClick(int16_t index);
    void Percentage();
    void DwellDelay();
    void Write(const std::string& key, const std::string& value);
    // Holds one request for fine timer ticks exactly while a timer runs.
    void UpdateTimerResolution();

    MainWindowPlatform& platform_;
    SettingsStore& settings_;
    Tab& tb_;
    MouseEngine engine_;
    MoreOptions more_;
    int32_t dpi_ = 96;
    ProgramInfo info_;
    NumberFormat numberFormat_;
    bool asking_ = false;
    bool fineTimers_ = false;
    int8_t front_ = 0;
};

} // namespace zelvaro
