// frmMain's logic: start-up, the option handlers, page switching, the web
// link and the quit question, over the portable control objects. The window
// also gives the mouse engine its parameters and owns it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "app/command_line.h"
#include "engine/autoclick_interval.h"
#include "engine/engine.h"
#include "engine/key_chord.h"
#include "settings/settings_store.h"
#include "tabstrip/tab.h"
#include "window/click_bar.h"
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

class MainWindow : public EngineParams, public RestObserver {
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
    // One tick of TimZOR(index). Before an auto-click tick the interval to
    // the next one is drawn, so that the spacing is the drawn one from this
    // tick's start.
    void Tick(int16_t index);
    // Where the spread's numbers come from; the system's unless a test
    // scripts them.
    void SetRandomSource(RandomSource& random) { random_ = &random; }
    const ProgramInfo& Info() const { return info_; }

    float ACC() const override;
    std::optional<int32_t> ACC2() const override;
    int16_t DoubleClickValue() const override;
    int32_t DwellInterval() const override;
    // The More page's radius in pixels of the screen.
    int32_t DwellRadius() const override;
    bool OnClickBar(Point point) const override { return clickBar_.Contains(point); }
    // The engine's rest: told to the ring, and after a click to the bar,
    // whose pressed button goes back to the default.
    void RestProgress(std::optional<float> share) override;
    // The countdown ring's view; told of each step of the rest while the
    // ring's option is on and it can be drawn, and of none otherwise.
    std::function<void(std::optional<float>)> restShown;
    ClickBar& Bar() { return clickBar_; }
    ButtonAction AutoClickButton() const override;
    int32_t AutoClickLimit() const override;
    int32_t AutoClickInterval() const override;

    // The More page's options, as start-up read them.
    const MoreOptions& More() const { return more_; }
    // The More page changed an option: held to its range, and written when
    // it differs from what the option had.
    void SetMore(MoreNumber which, int64_t value);
    // A key the option takes is held by the platform at once (keyChanged).
    void SetAutoClickKey(const std::string& text);
    // Raised when the auto-click key changed.
    std::function<void()> keyChanged;
    // The platform found the key held by another program (true) or holds
    // it itself (false); the page shows KeyNotice's line meanwhile.
    void SetKeyHeldElsewhere(bool held) { keyHeldElsewhere_ = held; }
    // One line while another program holds the key; empty otherwise.
    std::string KeyNotice() const;
    // The auto-click key as the platforms take it.
    KeyChord AutoClickChord() const;
    // A box set from outside (the icon's menu, another start of the
    // program), exactly as a click on it would.
    void ChangeBox(int16_t index, BoxChange change);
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
    std::array<PagePanel, kPageCount> TBPage;
    // The More page: the dwell radius in pixels as typed, the ring's and
    // the click bar's boxes, and the line that says why the ring is not offered.
    TextBox txtRadius{"0"};
    std::array<CheckBox, 2> chkMore;
    Label lblNote;

    // The session cannot draw at the pointer: the ring's box is disabled and
    // the page says why in one line.
    void RingNotOffered();
    bool RingOffered() const { return ringOffered_; }

private:
    void CheckBoxClick(int16_t index);
    void Percentage();
    void DwellDelay();
    void RadiusTyped();
    void RadiusLeft();
    void MoreBoxClick(std::size_t index);
    void Write(const std::string& key, const std::string& value);
    // TimZOR(3)'s interval for the next auto-click.
    void DrawAutoClickInterval();
    // Holds one request for fine timer ticks exactly while a timer runs.
    void UpdateTimerResolution();

    MainWindowPlatform& platform_;
    SettingsStore& settings_;
    Tab& tb_;
    MouseEngine engine_;
    ClickBar clickBar_{engine_, chkEnable[1], chkEnable[2]};
    MoreOptions more_;
    SystemRandom systemRandom_;
    RandomSource* random_ = &systemRandom_;
    int32_t dpi_ = 96;
    bool ringOffered_ = true;
    ProgramInfo info_;
    NumberFormat numberFormat_;
    bool asking_ = false;
    bool fineTimers_ = false;
    bool keyHeldElsewhere_ = false;
    int8_t front_ = 0;
};

} // namespace zelvaro
