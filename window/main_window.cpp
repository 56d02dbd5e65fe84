#include "window/main_window.h"

#include <algorithm>
#include <cstddef>

#include "support/twips.h"
#include "support/version_text.h"

namespace zelvaro {

namespace {

const std::string kSection = "Settings";
const std::string kDefaultDelay = "750";

// The tab strip's saved design properties, as the window's design data holds them.
constexpr const char* kTbDesign = "backcolor = -2147483633\n"
                                  "alltabsforecolor = -2147483630\n"
                                  "blurforecolor = 0\n"
                                  "activeforecolor = 0\n"
                                  "closebutton = 0\n"
                                  "fontname = Tahoma\n";

std::string CheckKey(std::size_t index) {
    return "CHK" + std::to_string(index);
}

// The option each of the More page's boxes holds.
constexpr MoreNumber kMoreBoxes[] = {MoreNumber::DWELLRING, MoreNumber::CLICKBAR};

// Why the ring's box is disabled under Wayland, in one line of the page.
constexpr const char* kRingNotOffered = "No ring: Wayland cannot draw at the pointer.";

} // namespace

MainWindow::MainWindow(MainWindowPlatform& platform, SettingsStore& settings, Tab& tb,
                       EnginePlatform& enginePlatform)
    : platform_(platform), settings_(settings), tb_(tb), engine_(enginePlatform, *this) {
    for (std::size_t i = 0; i < chkEnable.size(); ++i)
        chkEnable[i].Click = [this, i] { CheckBoxClick(static_cast<int16_t>(i)); };
    ScrACC.Change = [this] { Percentage(); };
    ScrACC.Scroll = [this] { Percentage(); };
    txtAC.Change = [this] { DwellDelay(); };
    for (std::size_t i = 0; i < Label2.size(); ++i)
        Label2[i].Click = [this, i] { Label2Click(static_cast<int16_t>(i)); };
    txtRadius.Change = [this] { RadiusTyped(); };
    txtRadius.LostFocus = [this] { RadiusLeft(); };
    for (std::size_t i = 0; i < chkMore.size(); ++i)
        chkMore[i].Click = [this, i] { MoreBoxClick(i); };
    tb_.ReadProperties(PropertyBag::FromText(kTbDesign));
    tb_.Events.Click = [this](int16_t n) { TbClick(n); };
    engine_.SetRestObserver(this);
}

MainWindow::~MainWindow() {
    if (fineTimers_) platform_.ReleaseFineTimers();
}

bool MainWindow::Load() {
    if (platform_.AnotherInstanceRunning()) return false;
    info_ = platform_.ReadProgramInfo();
    numberFormat_ = platform_.LocaleNumberFormat();
    // The link shows the address it opens.
    Label2[2].SetCaption(info_.legalCopyright);

    // A stored value the boxes or the scroll bar cannot take leaves that
    // control as it was created.
    const std::size_t last = chkEnable.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const double number =
            RoundHalfEven(LeadingNumber(settings_.ReadSetting(CheckKey(i), "0", kSection)));
        if (number >= 0 && number <= 2) chkEnable[i].SetValue(static_cast<int16_t>(number));
    }

    tb_.AddTabs({"Accelerator", "Dwell click", "AutoClick", "About", "More"});

    const auto speed = ParseNumber(settings_.ReadSetting("SPEED", "0", kSection), numberFormat_);
    if (speed) {
        if (const auto value = ToInt16(*speed)) ScrACC.SetValue(*value);
    }

    txtAC.SetText(settings_.ReadSetting("AUTOcLICKTIME", kDefaultDelay, kSection));

    lblVER.SetCaption(info_.productName + " " +
                      VersionText(info_.major, info_.minor, info_.revision));

    // Read only: a key the file lacks stays out of it until its option
    // changes, and the page's controls, which show the values, write nothing.
    more_.Read(settings_);
    txtRadius.SetText(std::to_string(more_.Value(MoreNumber::DWELLRADIUS)));
    for (std::size_t i = 0; i < chkMore.size(); ++i)
        chkMore[i].SetValue(more_.Value(kMoreBoxes[i]) == 1 ? 1 : 0);
    DrawAutoClickInterval();
    return true;
}

std::string MainWindow::QuitQuestion() const {
    return "Are you sure you want to quit " + info_.productName + "?";
}

void MainWindow::QueryUnload(int16_t& cancel) {
    // The question's own message loop can deliver another close request.
    if (asking_) {
        cancel = 1;
        return;
    }
    asking_ = true;
    const MessageAnswer answer =
        platform_.ShowMessage(QuitQuestion(), MessageStyle::YesNoWarning, info_.productName);
    asking_ = false;
    if (answer != MessageAnswer::Yes) cancel = 1;
}

void MainWindow::Unload() {
    for (Timer& timer : TimZOR)
        timer.SetEnabled(false);
    engine_.EndDrag();
    UpdateTimerResolution();
}

void MainWindow::UpdateTimerResolution() {
    const bool wanted =
        std::any_of(TimZOR.begin(), TimZOR.end(), [](const Timer& t) { return t.Enabled(); });
    if (wanted == fineTimers_) return;
    fineTimers_ = wanted;
    if (wanted)
        platform_.RequestFineTimers();
    else
        platform_.ReleaseFineTimers();
}

void MainWindow::TbClick(int16_t n) {
    if (n < 1 || n > static_cast<int16_t>(TBPage.size())) return;
    // Set first, so that the page's view sees which page is in front.
    front_ = static_cast<int8_t>(n - 1);
    TBPage[static_cast<std::size_t>(n - 1)].ZOrder();
}

void MainWindow::PressPageKey(PageKey key) {
    const auto pages = static_cast<int16_t>(TBPage.size());
    const auto current = static_cast<int16_t>(front_ + 1);
    const int16_t n = PageKeyTarget(key, current, pages);
    // A key that stays on the chosen tab changes nothing, as in a tab control.
    if (n == current && tb_.ActiveTab() == n) return;
    tb_.Click(ElementId{Part::l1, n});
}

void MainWindow::Label2Click(int16_t index) {
    if (index == 2) platform_.OpenWebPage(info_.legalCopyright);
}

void MainWindow::LocaleChanged() {
    numberFormat_ = platform_.LocaleNumberFormat();
    if (!IsNumeric(txtAC.Text(), numberFormat_)) txtAC.SetText(kDefaultDelay);
}

bool MainWindow::SystemChanged(SystemEvent event) {
    const SystemEventRule& rule = RuleFor(event);
    if (rule.rereadsNumberFormat) LocaleChanged();
    if (rule.resumesEngine) engine_.Resumed();
    return rule.rechecksPageColours;
}

void MainWindow::CheckBoxClick(int16_t index) {
    const CheckBox& box = chkEnable[static_cast<std::size_t>(index)];
    TimZOR[static_cast<std::size_t>(index)].SetEnabled(box.Value() == 1);
    // A drag the dwell began would otherwise hold the button down.
    if (index == 1 && box.Value() != 1) {
        engine_.EndDrag();
        engine_.DwellStopped();
    }
    // The bar's buttons follow the dwell's box, its default the double box.
    if (index == 1 || index == 2) clickBar_.Refresh();
    UpdateTimerResolution();
    Write(CheckKey(static_cast<std::size_t>(index)), std::to_string(box.Value()));
}

void MainWindow::Percentage() {
    chkEnable[0].SetValue(ScrACC.Value() > 0 ? 1 : 0);
    lblChngPC.SetCaption(std::to_string(ScrACC.Value()) + "%");
    Write("SPEED", std::to_string(ScrACC.Value()));
}

void MainWindow::DwellDelay() {
    if (!IsNumeric(txtAC.Text(), numberFormat_)) txtAC.SetText(kDefaultDelay);
    Write("AUTOcLICKTIME", txtAC.Text());
}

void MainWindow::RadiusTyped() {
    // A text that is no number yet (being typed) changes nothing; a number
    // out of range is held to it, and the box shows so once it is left.
    const auto number = ParseNumber(txtRadius.Text(), numberFormat_);
    if (!number) return;
    SetMore(MoreNumber::DWELLRADIUS,
            static_cast<int64_t>(RoundHalfEven(std::clamp(*number, -1e9, 1e9))));
}

void MainWindow::RadiusLeft() {
    const std::string shown = std::to_string(more_.Value(MoreNumber::DWELLRADIUS));
    if (txtRadius.Text() != shown) txtRadius.SetText(shown);
}

void MainWindow::MoreBoxClick(std::size_t index) {
    // A greyed box reads as cleared; the option holds 0 or 1.
    SetMore(kMoreBoxes[index], chkMore[index].Value() == 1 ? 1 : 0);
    if (kMoreBoxes[index] == MoreNumber::CLICKBAR) clickBar_.Refresh();
    // A ring cleared while shown goes at once.
    if (kMoreBoxes[index] == MoreNumber::DWELLRING && restShown && chkMore[index].Value() != 1)
        restShown(std::nullopt);
}

void MainWindow::RestProgress(std::optional<float> share) {
    // The ring shows only while its option is on, where it can be drawn.
    const bool ring = ringOffered_ && more_.Value(MoreNumber::DWELLRING) == 1;
    if (restShown) restShown(ring ? share : std::nullopt);
    if (!share) clickBar_.Refresh();
}

void MainWindow::RingNotOffered() {
    ringOffered_ = false;
    lblNote.SetCaption(kRingNotOffered);
}

void MainWindow::Write(const std::string& key, const std::string& value) {
    settings_.WriteSetting(key, value, kSection);
}

float MainWindow::ACC() const {
    return PercentToFactor(ScrACC.Value());
}

std::optional<int32_t> MainWindow::ACC2() const {
    const auto number = ParseNumber(txtAC.Text(), numberFormat_);
    if (!number) return std::nullopt;
    return ToInt32(*number);
}

int16_t MainWindow::DoubleClickValue() const {
    return chkEnable[2].Value();
}

int32_t MainWindow::DwellInterval() const {
    return TimZOR[1].Interval();
}

int32_t MainWindow::DwellRadius() const {
    // Pixels at 96 DPI are 15 twips each, and scale as the layout's twips do.
    return TwipsToPixels(more_.Value(MoreNumber::DWELLRADIUS) * 15.0, dpi_);
}

void MainWindow::SetMore(MoreNumber which, int64_t value) {
    static_cast<void>(more_.Set(settings_, which, value));
    if (which == MoreNumber::ACINTERVAL || which == MoreNumber::ACJITTER) DrawAutoClickInterval();
}

void MainWindow::Tick(int16_t index) {
    if (index == 3) DrawAutoClickInterval();
    engine_.Timer(index);
}

void MainWindow::DrawAutoClickInterval() {
    TimZOR[3].SetInterval(zelvaro::DrawAutoClickInterval(
        more_.Value(MoreNumber::ACINTERVAL), more_.Value(MoreNumber::ACJITTER), *random_));
}

ButtonAction MainWindow::AutoClickButton() const {
    switch (more_.Value(MoreNumber::ACBUTTON)) {
    case 1:
        return ButtonAction::SecondaryClick;
    case 2:
        return ButtonAction::MiddleClick;
    default:
        return ButtonAction::PrimaryClick;
    }
}

int32_t MainWindow::AutoClickInterval() const {
    return TimZOR[3].Interval();
}

int32_t MainWindow::AutoClickLimit() const {
    return more_.Value(MoreNumber::ACLIMIT);
}

void MainWindow::ChangeBox(int16_t index, BoxChange change) {
    if (index < 0 || index >= static_cast<int16_t>(chkEnable.size())) return;
    CheckBox& box = chkEnable[static_cast<std::size_t>(index)];
    switch (change) {
    case BoxChange::On:
        static_cast<void>(box.SetValue(1));
        break;
    case BoxChange::Off:
        static_cast<void>(box.SetValue(0));
        break;
    case BoxChange::Toggle:
        box.UserClick();
        break;
    }
}

void MainWindow::SetAutoClickKey(const std::string& text) {
    if (more_.SetAutoClickKey(settings_, text) && keyChanged) keyChanged();
}

std::string MainWindow::KeyNotice() const {
    return keyHeldElsewhere_ ? KeyHeldElsewhereLine(more_.AutoClickKey()) : std::string();
}

KeyChord MainWindow::AutoClickChord() const {
    // The option holds only texts that name a key; F10 is the chord's own
    // default all the same.
    return ReadKeyChord(more_.AutoClickKey()).value_or(KeyChord{});
}

void MainWindow::SetScreenDpi(int32_t dpi) {
    // A screen that reports no density is taken at 96.
    dpi_ = dpi > 0 ? dpi : 96;
}

ControlModel MainWindow::ControlAt(ControlRef ref) {
    // An index outside an array names nothing.
    const auto in = [i = static_cast<std::size_t>(ref.index)](auto& array) -> ControlModel {
        if (i < array.size()) return &array[i];
        return std::monostate{};
    };
    switch (ref.name) {
    case ControlName::TBPage:
        return in(TBPage);
    case ControlName::chkEnable:
        return in(chkEnable);
    case ControlName::ScrACC:
        return &ScrACC;
    case ControlName::txtAC:
        return &txtAC;
    case ControlName::lblVER:
        return &lblVER;
    case ControlName::lblChngPC:
        return &lblChngPC;
    case ControlName::Label2:
        return in(Label2);
    case ControlName::txtRadius:
        return &txtRadius;
    case ControlName::chkMore:
        return in(chkMore);
    case ControlName::lblNote:
        return &lblNote;
    case ControlName::Label1:
    case ControlName::Trayzor:
    case ControlName::Tb:
        break;
    }
    return std::monostate{};
}

} // namespace zelvaro
