// The window and the More page's options: start-up reads them and writes
// none, so with every option at its default the settings file holds what it
// always held; the dwell radius reaches the engine scaled to the screen.
#include "contract/settings/scratch_folder.h"
#include "settings/mod_ini.h"
#include "settings/portable_platform.h"
#include "unit/support/case_name.h"
#include "unit/window/main_window_world.h"
#include "window/main_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelvaro::test {
namespace {

// The portable store with its temporary folder in the scratch folder.
class ScratchPlatform : public PortableSettingsPlatform {
public:
    ScratchPlatform(std::string programPath, std::string temp)
        : PortableSettingsPlatform(std::move(programPath)), temp_(std::move(temp)) {}
    std::string TempFolder() override { return temp_; }

private:
    std::string temp_;
};

// The window over a real settings file beside a program in a scratch folder.
class WindowOnAFile : public ::testing::Test {
protected:
    ScratchFolder scratch;
    const std::string program = scratch.MakeFolder("program");
    const std::string temp = scratch.MakeFolder("temp");
    const std::string beside = program + "/zelvaro.ini";
    ModINI store{std::make_unique<ScratchPlatform>(program + "/zelvaro.exe", temp)};
    CallLog log;
    FakeWindowPlatform platform{log};
    FixedWidthMeasurer measurer;
    Tab tb{measurer};
    IdleEnginePlatform enginePlatform;
    MainWindow window{platform, store, tb, enginePlatform};

    std::string File() const { return ReadBytes(beside); }
};

std::string Ini(const std::vector<std::string>& lines) {
    std::string text = "[Settings]\r\n";
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Start-up, then each of the four pages' options changed and put back, the
// tabs chosen and the link followed: after every step the file holds the
// same bytes the window wrote before it had a More page.
TEST_F(WindowOnAFile, EveryOptionAtItsDefaultLeavesTheFileAsItWas) {
    const std::pair<std::function<void()>, std::string> steps[] = {
        {[] {}, Ini({"AUTOcLICKTIME=750"})},
        {[&] { window.chkEnable[0].SetValue(1); }, Ini({"AUTOcLICKTIME=750", "CHK0=1"})},
        {[&] { window.ScrACC.SetValue(20); }, Ini({"AUTOcLICKTIME=750", "CHK0=1", "SPEED=20"})},
        {[&] { window.ScrACC.SetValue(0); }, Ini({"AUTOcLICKTIME=750", "CHK0=0", "SPEED=0"})},
        {[&] { window.chkEnable[1].SetValue(1); },
         Ini({"AUTOcLICKTIME=750", "CHK0=0", "SPEED=0", "CHK1=1"})},
        {[&] { window.txtAC.SetText("500"); },
         Ini({"AUTOcLICKTIME=500", "CHK0=0", "SPEED=0", "CHK1=1"})},
        {[&] { window.chkEnable[2].SetValue(1); },
         Ini({"AUTOcLICKTIME=500", "CHK0=0", "SPEED=0", "CHK1=1", "CHK2=1"})},
        {[&] { window.chkEnable[3].SetValue(1); },
         Ini({"AUTOcLICKTIME=500", "CHK0=0", "SPEED=0", "CHK1=1", "CHK2=1", "CHK3=1"})},
        {[&] {
             for (int16_t n = 1; n <= 5; ++n)
                 window.TbClick(n);
             window.Label2Click(2);
         },
         Ini({"AUTOcLICKTIME=500", "CHK0=0", "SPEED=0", "CHK1=1", "CHK2=1", "CHK3=1"})},
        // The More page's controls left at what they show.
        {[&] {
             window.txtRadius.UserEdit("0", 1);
             window.txtRadius.UserLeave();
             window.chkMore[0].SetValue(0);
             window.chkMore[1].SetValue(0);
         },
         Ini({"AUTOcLICKTIME=500", "CHK0=0", "SPEED=0", "CHK1=1", "CHK2=1", "CHK3=1"})},
    };
    ASSERT_TRUE(window.Load());
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].first();
        EXPECT_EQ(File(), steps[i].second) << "after step " << i;
    }
}

// Values the options cannot take stay in the file, byte for byte, while the
// window uses the nearest ones in range; a change writes its own key alone.
TEST_F(WindowOnAFile, StoredValuesOutOfRangeStayUntilTheirOptionChanges) {
    const std::string stored =
        Ini({"DWELLRADIUS=99", "ACKEY=Hyper+Q", "CLICKBARX=left", "ACINTERVAL=2"});
    WriteBytes(beside, stored);
    ASSERT_TRUE(window.Load());
    EXPECT_EQ(window.DwellRadius(), 50);
    EXPECT_EQ(window.More().AutoClickKey(), "F10");
    EXPECT_EQ(window.More().Value(MoreNumber::ACINTERVAL), 10);
    EXPECT_EQ(File(), stored + "AUTOcLICKTIME=750\r\n");

    window.SetMore(MoreNumber::ACINTERVAL, 10);
    window.SetAutoClickKey("F10");
    EXPECT_EQ(File(), stored + "AUTOcLICKTIME=750\r\n");
    window.SetMore(MoreNumber::DWELLRADIUS, 4);
    EXPECT_EQ(File(), Ini({"DWELLRADIUS=4", "ACKEY=Hyper+Q", "CLICKBARX=left", "ACINTERVAL=2",
                           "AUTOcLICKTIME=750"}));
    EXPECT_EQ(window.DwellRadius(), 4);
}

// The page shows what start-up read and writes nothing for it; each control
// writes its own key when the user changes it, a radius held to its range.
TEST_F(WindowOnAFile, ThePagesControlsShowAndChangeTheirOptions) {
    const std::string stored = Ini({"DWELLRADIUS=80", "CLICKBAR=1"});
    WriteBytes(beside, stored);
    ASSERT_TRUE(window.Load());
    EXPECT_EQ(window.txtRadius.Text(), "50");
    EXPECT_EQ(window.chkMore[0].Value(), 0);
    EXPECT_EQ(window.chkMore[1].Value(), 1);
    EXPECT_EQ(File(), stored + "AUTOcLICKTIME=750\r\n");

    const struct {
        const char* name;
        std::function<void()> act;
        const char* shown;
        std::vector<std::string> lines;
    } steps[] = {
        // Being typed: no number yet, nothing changes.
        {"empty",
         [&] { window.txtRadius.UserEdit("", 0); },
         "",
         {"DWELLRADIUS=80", "CLICKBAR=1", "AUTOcLICKTIME=750"}},
        {"typed 7",
         [&] { window.txtRadius.UserEdit("7", 1); },
         "7",
         {"DWELLRADIUS=7", "CLICKBAR=1", "AUTOcLICKTIME=750"}},
        {"typed 70",
         [&] { window.txtRadius.UserEdit("70", 2); },
         "70",
         {"DWELLRADIUS=50", "CLICKBAR=1", "AUTOcLICKTIME=750"}},
        // Left: the box shows the value in range.
        {"left",
         [&] { window.txtRadius.UserLeave(); },
         "50",
         {"DWELLRADIUS=50", "CLICKBAR=1", "AUTOcLICKTIME=750"}},
        {"typed -3 and left",
         [&] {
             window.txtRadius.UserEdit("-3", 2);
             window.txtRadius.UserLeave();
         },
         "0",
         {"DWELLRADIUS=0", "CLICKBAR=1", "AUTOcLICKTIME=750"}},
        {"typed x and left",
         [&] {
             window.txtRadius.UserEdit("x", 1);
             window.txtRadius.UserLeave();
         },
         "0",
         {"DWELLRADIUS=0", "CLICKBAR=1", "AUTOcLICKTIME=750"}},
        {"ring",
         [&] { window.chkMore[0].UserClick(); },
         "0",
         {"DWELLRADIUS=0", "CLICKBAR=1", "AUTOcLICKTIME=750", "DWELLRING=1"}},
        {"bar",
         [&] { window.chkMore[1].UserClick(); },
         "0",
         {"DWELLRADIUS=0", "CLICKBAR=0", "AUTOcLICKTIME=750", "DWELLRING=1"}},
    };
    for (const auto& step : steps) {
        step.act();
        EXPECT_EQ(window.txtRadius.Text(), step.shown) << step.name;
        EXPECT_EQ(File(), Ini(step.lines)) << step.name;
    }
    EXPECT_EQ(window.More().Value(MoreNumber::DWELLRING), 1);
    EXPECT_EQ(window.More().Value(MoreNumber::CLICKBAR), 0);
}

// Clearing the dwell box, or the window going away, lets go of a button a
// drag holds.
TEST_F(MainWindowTest, ADragIsReleasedWhenTheDwellStopsOrTheWindowGoes) {
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"box cleared", [this] { window.chkEnable[1].SetValue(0); }},
        {"box greyed", [this] { window.chkEnable[1].SetValue(2); }},
        {"window gone", [this] { window.Unload(); }},
    };
    Start();
    enginePlatform.waitGoesOn = false;
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        window.chkEnable[1].SetValue(1);
        window.Engine().ChooseClick(DwellClick::Drag);
        // The pointer rests for the delay of 750: the press.
        for (int tick = 0; tick < 15; ++tick)
            window.Engine().Timer(1);
        ASSERT_EQ(enginePlatform.clicks, std::vector<ButtonAction>{ButtonAction::PrimaryPress});
        enginePlatform.clicks.clear();
        end();
        EXPECT_EQ(enginePlatform.clicks, std::vector<ButtonAction>{ButtonAction::PrimaryRelease});
        EXPECT_FALSE(window.Engine().ClickType().Held());
        enginePlatform.clicks.clear();
    }
}

// Clearing the dwell box ends the rest being counted, for the ring to go.
TEST_F(MainWindowTest, ClearingTheDwellBoxEndsTheRestsCount) {
    struct Recorder : RestObserver {
        void RestProgress(std::optional<float> share) override { seen.push_back(share); }
        std::vector<std::optional<float>> seen;
    } recorder;
    Start();
    window.Engine().SetRestObserver(&recorder);
    window.chkEnable[1].SetValue(1);
    for (int tick = 0; tick < 3; ++tick)
        window.Engine().Timer(1);
    ASSERT_EQ(recorder.seen.size(), 3u);
    window.chkEnable[1].SetValue(0);
    ASSERT_EQ(recorder.seen.size(), 4u);
    EXPECT_EQ(recorder.seen.back(), std::nullopt);
}

// The ring is told of the rest only while its box is selected and it can
// be drawn; clearing the box takes it away.
TEST_F(MainWindowTest, TheRingIsToldOfTheRestOnlyWhileItsOptionIsOn) {
    std::vector<std::optional<float>> shown;
    window.restShown = [&shown](std::optional<float> s) { shown.push_back(s); };
    Start();
    window.chkEnable[1].SetValue(1);
    const auto rest = [this](int ticks) {
        for (int tick = 0; tick < ticks; ++tick)
            window.Engine().Timer(1);
    };
    rest(2);
    EXPECT_EQ(shown, (std::vector<std::optional<float>>{std::nullopt, std::nullopt}));
    shown.clear();
    window.chkMore[0].SetValue(1);
    rest(1);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_TRUE(shown[0].has_value());
    EXPECT_FLOAT_EQ(*shown[0], 150.0f / 750.0f);
    window.chkMore[0].SetValue(0);
    EXPECT_EQ(shown.back(), std::nullopt);
    window.chkMore[0].SetValue(1);
    window.RingNotOffered();
    shown.clear();
    rest(1);
    EXPECT_EQ(shown, (std::vector<std::optional<float>>{std::nullopt}));
    EXPECT_EQ(RingSweep(0.25f), 90.0);
    EXPECT_EQ(RingSweep(1.5f), 360.0);
}

struct ScaleCase {
    const char* name;
    const char* stored;
    int32_t dpi;
    int32_t pixels;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class RadiusScale : public MainWindowTest, public ::testing::WithParamInterface<ScaleCase> {};

// The stored radius is in pixels at 96 DPI; the engine gets screen pixels,
// to the nearest one.
TEST_P(RadiusScale, TheEngineGetsTheRadiusInScreenPixels) {
    const ScaleCase& c = GetParam();
    if (c.stored != nullptr) settings.stored["DWELLRADIUS"] = c.stored;
    window.SetScreenDpi(c.dpi);
    ASSERT_TRUE(window.Load());
    EXPECT_EQ(window.DwellRadius(), c.pixels);
    EXPECT_EQ(static_cast<const EngineParams&>(window).DwellRadius(), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RadiusScale,
    ::testing::Values(ScaleCase{"NoneStored", nullptr, 144, 0}, ScaleCase{"At96", "5", 96, 5},
                      ScaleCase{"At120", "3", 120, 4}, ScaleCase{"At144", "5", 144, 8},
                      ScaleCase{"At192", "50", 192, 100}, ScaleCase{"NoDensityIs96", "7", 0, 7}),
    CaseName);

} // namespace
} // namespace zelvaro::test
