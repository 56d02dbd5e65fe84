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
             for (int16_t n = 1; n <= 4; ++n)
                 window.TbClick(n);
             window.Label2Click(2);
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
