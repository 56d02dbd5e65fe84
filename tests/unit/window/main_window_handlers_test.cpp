// The option handlers and their nesting, page switching, the web link, the
// quit question and the values the engine reads from the window.
#include "unit/support/case_name.h"
#include "unit/window/main_window_world.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace zelvaro::test {
namespace {

// The model behind each layout row is the member the row names, of the
// row's kind, and no two rows share one.
TEST_F(MainWindowTest, EachLayoutRowReachesItsOwnModelOfItsKind) {
    using N = ControlName;
    const auto expected = [this](ControlRef ref) -> ControlModel {
        const auto i = static_cast<std::size_t>(ref.index);
        switch (ref.name) {
        case N::TBPage:
            return &window.TBPage.at(i);
        case N::chkEnable:
            return &window.chkEnable.at(i);
        case N::ScrACC:
            return &window.ScrACC;
        case N::txtAC:
            return &window.txtAC;
        case N::lblVER:
            return &window.lblVER;
        case N::lblChngPC:
            return &window.lblChngPC;
        case N::Label2:
            return &window.Label2.at(i);
        case N::txtRadius:
            return &window.txtRadius;
        case N::chkMore:
            return &window.chkMore.at(i);
        case N::lblNote:
            return &window.lblNote;
        default:
            return std::monostate{};
        }
    };
    std::vector<ControlModel> seen;
    for (const ControlLayout& c : MainWindowLayout()) {
        const ControlModel model = window.ControlAt(c.ref);
        EXPECT_EQ(model, expected(c.ref)) << int(c.ref.name) << "(" << c.ref.index << ")";
        const bool fits = [&] {
            switch (c.kind) {
            case ControlKind::PagePanel:
                return std::holds_alternative<PagePanel*>(model);
            case ControlKind::CheckBox:
                return std::holds_alternative<CheckBox*>(model);
            case ControlKind::ScrollBar:
                return std::holds_alternative<ScrollBar*>(model);
            case ControlKind::TextBox:
                return std::holds_alternative<TextBox*>(model);
            case ControlKind::Label:
                return std::holds_alternative<Label*>(model) ||
                       (c.ref.name == N::Label1 && std::holds_alternative<std::monostate>(model));
            case ControlKind::TabStrip:
            case ControlKind::Hidden:
                break;
            }
            return std::holds_alternative<std::monostate>(model);
        }();
        EXPECT_TRUE(fits) << int(c.ref.name) << "(" << c.ref.index << ")";
        if (!std::holds_alternative<std::monostate>(model)) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), model), 0);
            seen.push_back(model);
        }
    }
    // An index past an array names nothing rather than a neighbour's memory.
    EXPECT_EQ(window.ControlAt({N::chkEnable, 4}), ControlModel{});
    EXPECT_EQ(window.ControlAt({N::Label2, -1}), ControlModel{});
}

TEST_F(MainWindowTest, CheckBoxRunsItsTimerOnlyWhileSelected) {
    Start();
    struct Step {
        std::size_t box;
        int16_t value;
        bool timerOn;
    };
    const Step steps[] = {{1, 1, true}, {1, 2, false}, {1, 1, true}, {1, 0, false},
                          {3, 1, true}, {2, 2, false}, {0, 1, true}};
    Writes expected;
    for (const Step& s : steps) {
        window.chkEnable[s.box].SetValue(s.value);
        EXPECT_EQ(window.TimZOR[s.box].Enabled(), s.timerOn) << "box " << s.box;
        expected.emplace_back("CHK" + std::to_string(s.box), std::to_string(s.value));
    }
    EXPECT_EQ(settings.writes, expected);
}

TEST_F(MainWindowTest, EachTimerHasItsOwnInterval) {
    Start();
    for (std::size_t i = 0; i < window.TimZOR.size(); ++i) {
        window.chkEnable[i].SetValue(1);
        EXPECT_TRUE(window.TimZOR[i].Enabled()) << "timer " << i;
        EXPECT_EQ(window.TimZOR[i].Interval(), kTimerIntervals[i]) << "timer " << i;
    }
}

TEST_F(MainWindowTest, UserClickTogglesTheBoxAndWritesOnce) {
    Start();
    window.chkEnable[1].UserClick();
    window.chkEnable[1].UserClick();
    EXPECT_EQ(settings.writes, (Writes{{"CHK1", "1"}, {"CHK1", "0"}}));
    EXPECT_FALSE(window.TimZOR[1].Enabled());
}

struct PercentCase {
    const char* name;
    int16_t box0Before;
    int32_t speedBefore;
    int32_t userValue;
    bool drag;
    Writes written;
    int16_t box0After;
};

void PrintTo(const PercentCase& c, std::ostream* os) {
    *os << c.name;
}

class PercentageTest : public MainWindowTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PercentageTest, BoxZeroFollowsTheScrollBarBeforeTheLabelAndTheWrite) {
    const PercentCase& c = GetParam();
    Start();
    window.ScrACC.UserChange(c.speedBefore);
    window.chkEnable[0].SetValue(c.box0Before);
    settings.writes.clear();

    std::vector<std::string> labelWhenBoxClicked;
    window.chkEnable[0].Click = [&, click = window.chkEnable[0].Click] {
        labelWhenBoxClicked.push_back(window.lblChngPC.Caption());
        click();
    };
    if (c.drag)
        window.ScrACC.UserScroll(c.userValue);
    else
        window.ScrACC.UserChange(c.userValue);

    EXPECT_EQ(settings.writes, c.written);
    EXPECT_EQ(window.chkEnable[0].Value(), c.box0After);
    EXPECT_EQ(window.TimZOR[0].Enabled(), c.box0After == 1);
    EXPECT_EQ(window.lblChngPC.Caption(), std::to_string(window.ScrACC.Value()) + "%");
    // The nested Click ran before the label changed.
    for (const std::string& label : labelWhenBoxClicked)
        EXPECT_EQ(label, std::to_string(c.speedBefore) + "%");
}

INSTANTIATE_TEST_SUITE_P(
    Moves, PercentageTest,
    ::testing::Values(
        PercentCase{"ZeroToOneSelects", 0, 0, 1, false, {{"CHK0", "1"}, {"SPEED", "1"}}, 1},
        PercentCase{"BackToZeroClears", 1, 1, 0, false, {{"CHK0", "0"}, {"SPEED", "0"}}, 0},
        PercentCase{"DragAlsoSelects", 0, 0, 25, true, {{"CHK0", "1"}, {"SPEED", "25"}}, 1},
        PercentCase{"SelectedBoxStaysQuiet", 1, 10, 35, false, {{"SPEED", "35"}}, 1},
        PercentCase{
            "HandClearedBoxSelectedAgain", 0, 20, 21, true, {{"CHK0", "1"}, {"SPEED", "21"}}, 1},
        PercentCase{"GreyedBoxTakesOne", 2, 5, 6, false, {{"CHK0", "1"}, {"SPEED", "6"}}, 1},
        PercentCase{"BeyondMaximumClamped", 1, 40, 99, false, {{"SPEED", "50"}}, 1},
        PercentCase{"SameValueRaisesNothing", 1, 30, 30, true, {}, 1}),
    CaseName);

TEST_F(MainWindowTest, ClearingBoxZeroByHandLeavesTheScrollBarAlone) {
    Start();
    window.ScrACC.UserChange(20);
    settings.writes.clear();
    window.chkEnable[0].UserClick();
    EXPECT_EQ(settings.writes, (Writes{{"CHK0", "0"}}));
    EXPECT_EQ(window.ScrACC.Value(), 20);
    EXPECT_EQ(window.lblChngPC.Caption(), "20%");
    EXPECT_EQ(settings.stored["SPEED"], "20");
}

struct DelayCase {
    const char* name;
    const char* typed;
    const char* shown;
    Writes written;
};

void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class DwellDelayTest : public MainWindowTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DwellDelayTest, NotANumberTurnsBackTo750WrittenTwice) {
    const DelayCase& c = GetParam();
    Start();
    window.txtAC.UserEdit(c.typed, std::string(c.typed).size());
    EXPECT_EQ(window.txtAC.Text(), c.shown);
    EXPECT_EQ(settings.writes, c.written);
    if (window.txtAC.Text() != c.typed) {
        EXPECT_EQ(window.txtAC.SelStart(), 0u);
    }
}

const Writes kTwice{{"AUTOcLICKTIME", "750"}, {"AUTOcLICKTIME", "750"}};

INSTANTIATE_TEST_SUITE_P(
    Typed, DwellDelayTest,
    ::testing::Values(DelayCase{"AllDeleted", "", "750", kTwice},
                      DelayCase{"LetterInside", "75x0", "750", kTwice},
                      DelayCase{"LetterInFront", "x750", "750", kTwice},
                      DelayCase{"TwoDecimalPoints", "1.2.3", "750", kTwice},
                      DelayCase{"Number", "1000", "1000", {{"AUTOcLICKTIME", "1000"}}},
                      DelayCase{"NegativeWithBlanks", " -5 ", " -5 ", {{"AUTOcLICKTIME", " -5 "}}},
                      DelayCase{
                          "ThousandsSeparator", "1,500", "1,500", {{"AUTOcLICKTIME", "1,500"}}},
                      DelayCase{"BeyondThirtyTwoBits", "1e20", "1e20", {{"AUTOcLICKTIME", "1e20"}}},
                      DelayCase{"Default", "750", "750", {{"AUTOcLICKTIME", "750"}}}),
    CaseName);

// Each key leaves a text the platform reads as a number, so none is reset.
TEST_F(MainWindowTest, TypingAThousandKeyByKeyKeepsEveryStep) {
    Start();
    Writes expected;
    for (const char* typed : {"1", "1,", "1,0", "1,00", "1,000"}) {
        window.txtAC.UserEdit(typed, std::string(typed).size());
        EXPECT_EQ(window.txtAC.Text(), typed);
        EXPECT_EQ(window.txtAC.SelStart(), std::string(typed).size()) << typed;
        expected.push_back({"AUTOcLICKTIME", typed});
    }
    EXPECT_EQ(settings.writes, expected);
    EXPECT_EQ(window.ACC2(), 1000);
}

// New regional settings are read when Windows announces them; a delay that
// is no number in the new notation turns back to 750 as a typed one would.
TEST_F(MainWindowTest, RegionalSettingsAreReadAgainWhenTheyChange) {
    Start();
    window.txtAC.SetText("1.500");
    EXPECT_EQ(window.ACC2(), 2);
    platform.format = NumberFormat{',', '.'};
    settings.writes.clear();
    window.LocaleChanged();
    EXPECT_EQ(window.txtAC.Text(), "1.500");
    EXPECT_EQ(window.ACC2(), 1500);
    EXPECT_EQ(settings.writes, Writes{});
    platform.format = NumberFormat{'.', ','};
    window.LocaleChanged();
    window.txtAC.SetText(".5");
    platform.format = NumberFormat{',', '.'};
    settings.writes.clear();
    window.LocaleChanged();
    EXPECT_EQ(window.txtAC.Text(), "750");
    EXPECT_EQ(settings.writes, (Writes{{"AUTOcLICKTIME", "750"}}));
}

TEST_F(MainWindowTest, SettingTheSameDelayFromCodeStillWrites) {
    Start();
    window.txtAC.SetText("750");
    window.txtAC.SetText("750");
    EXPECT_EQ(settings.writes, (Writes{{"AUTOcLICKTIME", "750"}, {"AUTOcLICKTIME", "750"}}));
}

TEST_F(MainWindowTest, PageSwitchingBringsOnlyPagesOneToFiveForward) {
    Start();
    for (int16_t n : {int16_t{4}, int16_t{0}, int16_t{1}, int16_t{5}, int16_t{6}, int16_t{-1},
                      int16_t{3}, int16_t{2}, int16_t{32767}})
        window.TbClick(n);
    EXPECT_EQ(pagesBroughtToFront, (std::vector<int>{3, 0, 4, 2, 1}));
    EXPECT_TRUE(settings.writes.empty());
}

TEST_F(MainWindowTest, ClickOnATabOfTheStripSwitchesThePage) {
    Start();
    tb.Click(ElementId{Part::l1, 4});
    tb.Click(ElementId{Part::l1, 1});
    EXPECT_EQ(pagesBroughtToFront, (std::vector<int>{3, 0}));
    EXPECT_EQ(tb.ActiveTab(), 1);
}

TEST_F(MainWindowTest, OnlyTheWebLinkLabelOpensTheAddress) {
    Start();
    for (Label& label : window.Label2)
        label.Click();
    EXPECT_EQ(platform.opened, std::vector<std::string>{"https://www.zelvaro.example/"});
    EXPECT_EQ(window.Label2[2].Caption(), "https://www.zelvaro.example/");
}

struct QuitCase {
    const char* name;
    MessageAnswer answer;
    int16_t cancel;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitQuestionTest : public MainWindowTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitQuestionTest, OnlyYesLetsTheWindowClose) {
    Start();
    window.chkEnable[1].SetValue(1);
    settings.writes.clear();
    platform.answer = GetParam().answer;

    int16_t cancel = 0;
    window.QueryUnload(cancel);

    EXPECT_EQ(cancel, GetParam().cancel);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Are you sure you want to quit Zelvaro?");
    EXPECT_EQ(platform.messages[0].style, MessageStyle::YesNoWarning);
    EXPECT_EQ(platform.messages[0].title, "Zelvaro");
    EXPECT_TRUE(settings.writes.empty());
    EXPECT_TRUE(window.TimZOR[1].Enabled());
}

INSTANTIATE_TEST_SUITE_P(Answers, QuitQuestionTest,
                         ::testing::Values(QuitCase{"Yes", MessageAnswer::Yes, 0},
                                           QuitCase{"No", MessageAnswer::No, 1}),
                         CaseName);

// A close request that arrives while the question is open (from the box's
// own message loop) is refused without a second box; once the question is
// answered, the next request asks again.
TEST_P(QuitQuestionTest, ASecondRequestWhileAskedIsRefusedUnasked) {
    Start();
    platform.answer = GetParam().answer;
    std::vector<int16_t> nested;
    // Nests once only, so that a missing guard shows as a second box.
    platform.whileShown = [&] {
        if (!nested.empty()) return;
        nested.push_back(-1);
        int16_t cancel = 0;
        window.QueryUnload(cancel);
        nested.back() = cancel;
    };

    int16_t cancel = 0;
    window.QueryUnload(cancel);
    EXPECT_EQ(cancel, GetParam().cancel);
    EXPECT_EQ(nested, std::vector<int16_t>{1});
    EXPECT_EQ(platform.messages.size(), 1u);

    platform.whileShown = nullptr;
    int16_t again = 0;
    window.QueryUnload(again);
    EXPECT_EQ(again, GetParam().cancel);
    EXPECT_EQ(platform.messages.size(), 2u);
}

TEST_F(MainWindowTest, EngineReadsTheControls) {
    Start();
    struct Case {
        int16_t percent;
        const char* delay;
        std::optional<int32_t> acc2;
    };
    const Case cases[] = {{0, "750", 750},
                          {10, "750.5", 750},
                          {35, "751.5", 752},
                          {45, " 50 ", 50},
                          {50, "-100", -100},
                          {25, "1e20", std::nullopt},
                          {1, "2147483647", 2147483647},
                          {2, "2147483648", std::nullopt},
                          {3, "1,5", 15},
                          {4, "750,", 750},
                          {5, "5-", -5},
                          {6, "1,000.5", 1000}};
    for (const Case& c : cases) {
        window.ScrACC.SetValue(c.percent);
        window.txtAC.SetText(c.delay);
        EXPECT_EQ(window.ACC(), static_cast<float>(c.percent / 100.0)) << c.percent;
        EXPECT_EQ(window.ACC2(), c.acc2) << c.delay;
    }
    window.chkEnable[2].SetValue(2);
    EXPECT_EQ(window.DoubleClickValue(), 2);
    EXPECT_EQ(window.DwellInterval(), 50);
}

} // namespace
} // namespace zelvaro::test
