// The start-up's hold on the settings store: what is written while held
// reaches the store later, whole and in order, and never goes missing.
#include <gtest/gtest.h>

#include <functional>

#include "app/held_settings.h"
#include "unit/window/main_window_world.h"

namespace zelvaro::test {
namespace {

TEST(HeldSettingsTest, WritesWaitForTheReleaseAndArriveInOrder) {
    CallLog log;
    RecordingSettings store(log);
    store.stored["SPEED"] = "30";
    HeldSettings held(store);
    EXPECT_EQ(held.ReadSetting("SPEED", "0", "Settings"), "30");
    held.WriteSetting("AUTOcLICKTIME", "750", "Settings");
    held.WriteSetting("CHK0", "1", "Settings");
    held.WriteSetting("AUTOcLICKTIME", "900", "Settings");
    EXPECT_EQ(log, (CallLog{"read Settings/SPEED"}));

    held.Release();
    held.WriteSetting("CHK1", "1", "Settings");
    held.Release();
    EXPECT_EQ(log, (CallLog{"read Settings/SPEED", "write Settings/AUTOcLICKTIME=750",
                            "write Settings/CHK0=1", "write Settings/AUTOcLICKTIME=900",
                            "write Settings/CHK1=1"}));
}

struct LaterCall {
    const char* name;
    std::function<void(HeldSettings&)> call;
    CallLog after; // the calls after the held write
};

TEST(HeldSettingsTest, AReadOfAHeldKeyABackupOrTheEndWritesWhatIsHeldFirst) {
    const LaterCall cases[] = {
        {"a read of the held key",
         [](HeldSettings& h) { EXPECT_EQ(h.ReadSetting("CHK0", "0", "Settings"), "1"); },
         {"read Settings/CHK0"}},
        {"a backup", [](HeldSettings& h) { h.BackupSettings(); }, {"backup"}},
        {"the end", [](HeldSettings&) {}, {}},
    };
    for (const LaterCall& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog log;
        RecordingSettings store(log);
        {
            HeldSettings held(store);
            held.WriteSetting("CHK0", "1", "Settings");
            // Another key, or the same name in another section, is read at once.
            EXPECT_EQ(held.ReadSetting("CHK0", "7", "Other"), "7");
            EXPECT_EQ(log, (CallLog{"read Other/CHK0"}));
            log.clear();
            c.call(held);
        }
        CallLog expected{"write Settings/CHK0=1"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(log, expected);
    }
}

} // namespace
} // namespace zelvaro::test
