// Start-up from stored settings: which controls take which values, and the
// exact keys and values written back, in order.
#include "unit/support/case_name.h"
#include "unit/window/main_window_world.h"

namespace zelvaro::test {
namespace {

// Runs the window's start-up against stored settings and a fake platform, then compares the
// controls, the writes and the order of calls with what is expected. The table-driven tests feed
// one body many stored values; the single tests look at nesting, a second instance, the tabs and
// the version label. The fixture's settings, platform and log are shared with the window, so
// stored values and platform answers have to be set before Load, which reads them. Writes and log
// entries are compared as whole lists, so an extra, missing, repeated or misplaced one fails.
struct StartCase {
    const char* name;
    // The map sorts by key, so the order in which a case lists its settings has no effect; the
    // order of the writes comes from Load alone.
    std::map<std::string, std::string> stored;
    // 0 is cleared, 1 selected and 2 greyed, for CHK0 to CHK3 in turn.
    std::array<int16_t, 4> boxes;
    int16_t speed;
    const char* delay;
    Writes written;
};

// GoogleTest finds this by argument type and prints the case's name on a failure instead of the
// struct's raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

// The delay is written back even when nothing was stored. A case that expects just this also shows
// that no box or speed was written.
const Writes kOnlyDelay{{"AUTOcLICKTIME", "750"}};

// Both suites below, Stored and OutOfRange, run their cases through the one test body of this
// fixture.
class StartUpTest : public MainWindowTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUpTest, RestoresControlsAndWritesBackInOrder) {
    const StartCase& c = GetParam();
    settings.stored = c.stored;

    ASSERT_TRUE(window.Load());

    EXPECT_EQ(settings.writes, c.written);
    // A greyed box keeps its value 2 but must not run its timer, so the timer is compared with
    // exactly 1 and not with any value but 0.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(window.chkEnable[i].Value(), c.boxes[i]) << "box " << i;
        EXPECT_EQ(window.TimZOR[i].Enabled(), c.boxes[i] == 1) << "timer " << i;
    }
    // A speed other than 0 selects box 0 from the scroll bar's change, which is why CHK0=1 comes
    // before SPEED=30 in the writes. If the box was already selected, CHK0 is still written just
    // once. A stored 0 leaves the bar where it was, so nothing changes and a selected box stays
    // selected.
    EXPECT_EQ(window.ScrACC.Value(), c.speed);
    EXPECT_EQ(window.lblChngPC.Caption(), std::to_string(c.speed) + "%");
    // The delay is compared as text: 750.5 and -20 come back unchanged, while abc gives way to 750
    // and is written twice.
    EXPECT_EQ(window.txtAC.Text(), c.delay);
    EXPECT_EQ(window.txtAC.SelStart(), 0u);
}

// Halves round to the even number: 2.5 gives 2 and 0.5 gives 0, which leaves the box as created
// and so writes nothing. A box takes the leading digits of its text, so 1abc counts as 1, whereas
// the speed 30abc in the next suite is refused whole.
INSTANTIATE_TEST_SUITE_P(
    Stored, StartUpTest,
    ::testing::Values(
        StartCase{"NothingStored", {}, {0, 0, 0, 0}, 0, "750", kOnlyDelay},
        StartCase{"Chk1Selected",
                  {{"CHK1", "1"}},
                  {0, 1, 0, 0},
                  0,
                  "750",
                  {{"CHK1", "1"}, {"AUTOcLICKTIME", "750"}}},
        StartCase{"Chk0ClearedWritesNothing", {{"CHK0", "0"}}, {0, 0, 0, 0}, 0, "750", kOnlyDelay},
        StartCase{"Chk2GreyedKeepsTimerOff",
                  {{"CHK2", "2"}},
                  {0, 0, 2, 0},
                  0,
                  "750",
                  {{"CHK2", "2"}, {"AUTOcLICKTIME", "750"}}},
        StartCase{"OneAndAHalfIsTwo",
                  {{"CHK3", "1.5"}},
                  {0, 0, 0, 2},
                  0,
                  "750",
                  {{"CHK3", "2"}, {"AUTOcLICKTIME", "750"}}},
        StartCase{"TwoAndAHalfIsTwo",
                  {{"CHK3", "2.5"}},
                  {0, 0, 0, 2},
                  0,
                  "750",
                  {{"CHK3", "2"}, {"AUTOcLICKTIME", "750"}}},
        StartCase{"AHalfIsZero", {{"CHK1", "0.5"}}, {0, 0, 0, 0}, 0, "750", kOnlyDelay},
        StartCase{"LeadingDigitBeforeLetters",
                  {{"CHK1", "1abc"}},
                  {0, 1, 0, 0},
                  0,
                  "750",
                  {{"CHK1", "1"}, {"AUTOcLICKTIME", "750"}}},
        StartCase{"LeadingBlanksSkipped",
                  {{"CHK3", " \t1"}},
                  {0, 0, 0, 1},
                  0,
                  "750",
                  {{"CHK3", "1"}, {"AUTOcLICKTIME", "750"}}},
        StartCase{"LettersReadAsZero", {{"CHK0", "yes"}}, {0, 0, 0, 0}, 0, "750", kOnlyDelay},
        StartCase{
            "AllFourInOrder",
            {{"CHK3", "1"}, {"CHK2", "1"}, {"CHK1", "2"}, {"CHK0", "1"}},
            {1, 2, 1, 1},
            0,
            "750",
            {{"CHK0", "1"}, {"CHK1", "2"}, {"CHK2", "1"}, {"CHK3", "1"}, {"AUTOcLICKTIME", "750"}}},
        StartCase{"Speed30SelectsClearedBox",
                  {{"SPEED", "30"}, {"CHK0", "0"}},
                  {1, 0, 0, 0},
                  30,
                  "750",
                  {{"CHK0", "1"}, {"SPEED", "30"}, {"AUTOcLICKTIME", "750"}}},
        StartCase{"Speed30WithBoxSelected",
                  {{"SPEED", "30"}, {"CHK0", "1"}},
                  {1, 0, 0, 0},
                  30,
                  "750",
                  {{"CHK0", "1"}, {"SPEED", "30"}, {"AUTOcLICKTIME", "750"}}},
        StartCase{"Speed0LeavesBoxSelected",
                  {{"SPEED", "0"}, {"CHK0", "1"}},
                  {1, 0, 0, 0},
                  0,
                  "750",
                  {{"CHK0", "1"}, {"AUTOcLICKTIME", "750"}}},
        StartCase{"Speed0WithBoxCleared",
                  {{"SPEED", "0"}, {"CHK0", "0"}},
                  {0, 0, 0, 0},
                  0,
                  "750",
                  kOnlyDelay},
        StartCase{"SpeedHalfToEven",
                  {{"SPEED", "24.5"}},
                  {1, 0, 0, 0},
                  24,
                  "750",
                  {{"CHK0", "1"}, {"SPEED", "24"}, {"AUTOcLICKTIME", "750"}}},
        StartCase{"SpeedWithBlanks",
                  {{"SPEED", " 50 "}},
                  {1, 0, 0, 0},
                  50,
                  "750",
                  {{"CHK0", "1"}, {"SPEED", "50"}, {"AUTOcLICKTIME", "750"}}},
        StartCase{"DelayLettersWrittenTwice",
                  {{"AUTOcLICKTIME", "abc"}},
                  {0, 0, 0, 0},
                  0,
                  "750",
                  {{"AUTOcLICKTIME", "750"}, {"AUTOcLICKTIME", "750"}}},
        StartCase{"DelayEmptyGivesDefaultOnce",
                  {{"AUTOcLICKTIME", ""}},
                  {0, 0, 0, 0},
                  0,
                  "750",
                  kOnlyDelay},
        StartCase{"DelayFractionKept",
                  {{"AUTOcLICKTIME", "750.5"}},
                  {0, 0, 0, 0},
                  0,
                  "750.5",
                  {{"AUTOcLICKTIME", "750.5"}}},
        StartCase{"DelayNegativeKept",
                  {{"AUTOcLICKTIME", "-20"}},
                  {0, 0, 0, 0},
                  0,
                  "-20",
                  {{"AUTOcLICKTIME", "-20"}}}),
    CaseName);

// Values the program never writes leave the control as it was created.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, StartUpTest,
    ::testing::Values(
        StartCase{"BoxThree", {{"CHK1", "3"}}, {0, 0, 0, 0}, 0, "750", kOnlyDelay},
        StartCase{"BoxNegative", {{"CHK2", "-1"}}, {0, 0, 0, 0}, 0, "750", kOnlyDelay},
        StartCase{"BoxHuge", {{"CHK0", "1e300"}}, {0, 0, 0, 0}, 0, "750", kOnlyDelay},
        StartCase{"SpeedAboveFifty", {{"SPEED", "51"}}, {0, 0, 0, 0}, 0, "750", kOnlyDelay},
        StartCase{"SpeedNegative", {{"SPEED", "-1"}}, {0, 0, 0, 0}, 0, "750", kOnlyDelay},
        StartCase{"SpeedBeyond16Bits", {{"SPEED", "40000"}}, {0, 0, 0, 0}, 0, "750", kOnlyDelay},
        StartCase{"SpeedNotANumber", {{"SPEED", "30abc"}}, {0, 0, 0, 0}, 0, "750", kOnlyDelay}),
    CaseName);

TEST_F(MainWindowTest, SpeedIsReadInTheUsersNotation) {
    // With the comma as decimal sign, 12,5 is twelve and a half and rounds to the even 12. Read as
    // 125 it would be above 50 and the bar would stay at 0.
    platform.format = {',', '.'};
    settings.stored = {{"SPEED", "12,5"}};
    ASSERT_TRUE(window.Load());
    EXPECT_EQ(window.ScrACC.Value(), 12);
}

// Each restored control writes its key back, nested, before the next key is
// read; the tabs come after the boxes and before the scroll bar.
TEST_F(MainWindowTest, StartUpStepsRunInOrderWithTheirWritesNested) {
    settings.stored = {{"CHK1", "1"}, {"CHK3", "2"}, {"SPEED", "30"}};
    // Each wrapper captures the window's own handler before taking its place, so it calls that
    // handler and not itself. This has to be done before Load, which sets the handlers off.
    for (std::size_t i = 0; i < window.chkEnable.size(); ++i)
        window.chkEnable[i].Click = [this, i, click = window.chkEnable[i].Click] {
            // The tab count dates the call: 0 means the tabs are not yet added, 5 that they are.
            log.push_back("box " + std::to_string(i) + " sees " + std::to_string(tb.TabUBound()) +
                          " tabs");
            // Called after the log entry, so that the write the handler makes follows it in the
            // log.
            click();
        };
    window.ScrACC.Change = [this, change = window.ScrACC.Change] {
        log.push_back("scroll bar sees " + std::to_string(tb.TabUBound()) + " tabs");
        change();
    };

    ASSERT_TRUE(window.Load());

    // CHK0 is not stored, so box 0 is silent after its read. It is clicked later by the scroll
    // bar's change, when there are already 5 tabs, and its write lands before SPEED=30.
    EXPECT_EQ(
        log,
        (CallLog{"instance test", "version info", "number format", "read Settings/CHK0",
                 "read Settings/CHK1", "box 1 sees 0 tabs", "write Settings/CHK1=1",
                 "read Settings/CHK2", "read Settings/CHK3", "box 3 sees 0 tabs",
                 "write Settings/CHK3=2", "read Settings/SPEED", "scroll bar sees 5 tabs",
                 "box 0 sees 5 tabs", "write Settings/CHK0=1", "write Settings/SPEED=30",
                 "read Settings/AUTOcLICKTIME", "write Settings/AUTOcLICKTIME=750",
                 // The More page's options are read last and written never.
                 "read Settings/DWELLRADIUS", "read Settings/DWELLRING", "read Settings/CLICKBAR",
                 "read Settings/CLICKBARX", "read Settings/CLICKBARY", "read Settings/ACINTERVAL",
                 "read Settings/ACJITTER", "read Settings/ACBUTTON", "read Settings/ACLIMIT",
                 "read Settings/ACKEY"}));
}

TEST_F(MainWindowTest, SecondInstanceEndsBeforeAnythingIsReadOrWritten) {
    platform.anotherInstance = true;
    settings.stored = {{"CHK1", "1"}, {"SPEED", "20"}};
    EXPECT_FALSE(window.Load());
    // Reads and writes go to this log too, so a single entry shows that the stored CHK1 and SPEED
    // were never looked at.
    EXPECT_EQ(log, CallLog{"instance test"});
    EXPECT_EQ(tb.TabUBound(), 0);
    // The label still has its design text, as the version is filled in only by a start-up that
    // goes on.
    EXPECT_EQ(window.lblVER.Caption(), "VERSION");
    for (const Timer& timer : window.TimZOR)
        EXPECT_FALSE(timer.Enabled());
}

TEST_F(MainWindowTest, AddsTheFiveTabsWithNoneActiveAndLeavesThePagesAlone) {
    ASSERT_TRUE(window.Load());
    // Tabs are numbered from 1, so the upper bound is also their count, and an active tab of 0
    // means none.
    ASSERT_EQ(tb.TabUBound(), 5);
    const char* captions[] = {"Accelerator", "Dwell click", "AutoClick", "About", "More"};
    for (int16_t n = 1; n <= 5; ++n)
        EXPECT_EQ(tb.TabCaption(n), captions[n - 1]);
    EXPECT_EQ(tb.ActiveTab(), 0);
    EXPECT_TRUE(pagesBroughtToFront.empty());
}

TEST_F(MainWindowTest, TabStripTakesTheWindowsDesignProperties) {
    // Load is not called here: the strip has these values as soon as the window is constructed.
    EXPECT_EQ(tb.BackColor(), kSystemColour + 15);
    EXPECT_EQ(tb.AllTabsForeColor(), kSystemColour + 18);
    EXPECT_EQ(tb.BlurForeColor(), 0u);
    EXPECT_EQ(tb.ActiveForeColor(), 0u);
    EXPECT_FALSE(tb.CloseButton());
    EXPECT_EQ(tb.Font(), "Tahoma");
    EXPECT_EQ(tb.TH(), 300);
}

struct VersionCase {
    const char* name;
    ProgramInfo info;
    const char* caption;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.name;
}

class VersionLabelTest : public MainWindowTest,
                         public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionLabelTest, ShowsProductNameAndVersionText) {
    platform.info = GetParam().info;
    // The label keeps its design text until Load, so platform information set after the window was
    // constructed still reaches the caption.
    EXPECT_EQ(window.lblVER.Caption(), "VERSION");
    ASSERT_TRUE(window.Load());
    EXPECT_EQ(window.lblVER.Caption(), GetParam().caption);
}

// Revision 5 on 1.5 shows the next minor number, 1.6, marked Beta; revision 0 shows 1.5 as it is.
// Revision 10 on 1.9 carries into the major number and gives 2.0 with no Beta.
INSTANTIATE_TEST_SUITE_P(
    Builds, VersionLabelTest,
    ::testing::Values(
        VersionCase{"ThisBuildIsABeta", {"Zelvaro", "", 1, 5, 5}, "Zelvaro V.1.6 Beta"},
        VersionCase{"NoRevision", {"Zelvaro", "", 1, 5, 0}, "Zelvaro V.1.5"},
        VersionCase{"RevisionTenCarries", {"Other", "", 1, 9, 10}, "Other V.2.0"}),
    CaseName);

} // namespace
} // namespace zelvaro::test
