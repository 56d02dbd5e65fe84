#include "contract/settings/store_contract.h"

#include "contract/settings/full_folder_platform.h"
#include "contract/settings/held_file.h"
#include "contract/settings/locked_file.h"
#include "contract/settings/whole_settings_file.h"

#include <chrono>
#include <filesystem>
#include <iterator>

namespace zelvaro::test {
namespace {

// The empty braces become a default-made iterator, which marks the end. A subfolder counts as one
// entry; a missing folder throws.
std::size_t EntriesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

struct Option {
    const char* key;
    const char* defaultValue;
};
// AUTOcLICKTIME is the one key whose default is not 0, so a fixed answer of 0 would show.
const Option kOptions[] = {{"CHK0", "0"}, {"CHK1", "0"},  {"CHK2", "0"},
                           {"CHK3", "0"}, {"SPEED", "0"}, {"AUTOcLICKTIME", "750"}};

TEST_P(SettingsStoreContract, PathsComeFromTheProgramFileAndTheTemporaryFolder) {
    auto store = StartRun();
    EXPECT_EQ(store->SetFO(), beside);
    EXPECT_EQ(store->SetFC(), cache);
    EXPECT_EQ(store->TempDir(), tempFolder + separator);
    // The calls above work out paths without filling this one; it stays empty until SettingsFile
    // is called, so the order of these lines matters.
    EXPECT_EQ(store->cachedSettingsPath(), "");
    EXPECT_EQ(store->SettingsFile(), cache);
    EXPECT_EQ(store->cachedSettingsPath(), cache);
}

TEST_P(SettingsStoreContract, EmptyOrMissingValueReadsAsTheDefault) {
    struct Case {
        const char* line;
        const char* expected;
    };
    // The platform gives "" for a stored empty value; the store turns that into the default.
    // Blanks and a pair of quotes are dropped first, so three blanks and "" both end as 0.
    const Case cases[] = {{"SPEED=25", "25"}, {"SPEED=", "0"},  {"SPEED=   ", "0"},
                          {"", "0"},          {"speed=7", "7"}, {"SPEED=\"\"", "0"},
                          {"SPEED", "0"},     {"CHK0=1", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes(beside, std::string("[Settings]\r\n") + c.line + "\r\n");
        // Each case needs a new run, since a run takes over the file beside only once.
        EXPECT_EQ(StartRun()->ReadSetting("SPEED", "0", "Settings"), c.expected);
    }
}

TEST_P(SettingsStoreContract, NeitherFilePresentGivesDefaultsUntilTheFirstWrite) {
    auto store = StartRun();
    for (const Option& option : kOptions)
        EXPECT_EQ(store->ReadSetting(option.key, option.defaultValue, "Settings"),
                  option.defaultValue);
    // Reading defaults must not create the file beside the program; the first write makes both
    // files.
    EXPECT_FALSE(FileExists(beside));
    store->WriteSetting("CHK1", "1", "Settings");
    EXPECT_EQ(ReadBytes(cache), "[Settings]\r\nCHK1=1\r\n");
    EXPECT_EQ(ReadBytes(beside), "[Settings]\r\nCHK1=1\r\n");
}

TEST_P(SettingsStoreContract, WhichFileTheFirstReadOfARunSees) {
    struct Case {
        const char* label;
        const char* besideSpeed; // nullptr: no file beside the program
        const char* cacheSpeed;  // nullptr: no working copy
        const char* expected;
    };
    // A leftover working copy counts only when no file lies beside the program: with 10 beside and
    // 30 in the copy the run sees 10, with no file beside it sees 30.
    const Case cases[] = {
        {"only a stale working copy", nullptr, "30", "30"},
        {"the file beside the program wins", "10", "30", "10"},
        {"only the file beside the program", "10", nullptr, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(beside);
        std::filesystem::remove(cache);
        if (c.besideSpeed) WriteBytes(beside, std::string("[Settings]\r\nSPEED=") + c.besideSpeed);
        if (c.cacheSpeed) WriteBytes(cache, std::string("[Settings]\r\nSPEED=") + c.cacheSpeed);
        EXPECT_EQ(StartRun()->ReadSetting("SPEED", "0", "Settings"), c.expected);
        EXPECT_EQ(FileExists(beside), c.besideSpeed != nullptr);
    }
}

TEST_P(SettingsStoreContract, FirstUseCopyHappensOncePerRun) {
    WriteBytes(beside, "[Settings]\r\nSPEED=10\r\n");
    auto store = StartRun();
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "10");
    WriteBytes(beside, "[Settings]\r\nSPEED=20\r\n");
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "10");
    // This write copies the working copy back, which puts 10 over the 20 set by hand; hence 20 is
    // written again below before the next run.
    store->WriteSetting("CHK0", "1", "Settings");
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "10");
    // The next run starts from the file beside the program again.
    WriteBytes(beside, "[Settings]\r\nSPEED=20\r\n");
    EXPECT_EQ(StartRun()->ReadSetting("SPEED", "0", "Settings"), "20");
}

TEST_P(SettingsStoreContract, EveryWriteIsMirroredBesideTheProgram) {
    auto store = StartRun();
    long i = 0;
    for (const char* key : kSettingKeys) {
        store->WriteSetting(key, std::to_string(i++), "Settings");
        EXPECT_EQ(ReadBytes(beside), ReadBytes(cache)) << key;
    }
    // i starts at 0, so the sixth and last key got 5.
    EXPECT_EQ(LatestWriteInFile(ReadBytes(beside)), 5);
    EXPECT_EQ(StartRun()->ReadSetting("AUTOcLICKTIME", "750", "Settings"), "5");
}

TEST_P(SettingsStoreContract, WritesReachBothFilesAndTheNextRun) {
    auto store = StartRun();
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "0");
    store->WriteSetting("SPEED", "25", "Settings");
    store->WriteSetting("CHK1", "1", "Settings");
    EXPECT_EQ(ReadBytes(beside), "[Settings]\r\nSPEED=25\r\nCHK1=1\r\n");
    EXPECT_EQ(ReadBytes(cache), ReadBytes(beside));
    EXPECT_EQ(EntriesIn(programFolder), 1u);
    EXPECT_EQ(StartRun()->ReadSetting("SPEED", "0", "Settings"), "25");
}

TEST_P(SettingsStoreContract, SameBaseNameInAnotherFolderSharesTheWorkingCopy) {
    StartRun()->WriteSetting("SPEED", "25", "Settings");
    // The program's folder does not enter into the working copy's path, so programs of one base
    // name in two folders meet in one file.
    ModINI elsewhere(GetParam().make(scratch.MakeFolder("elsewhere")));
    EXPECT_EQ(elsewhere.SetFC(), cache);
    // With no file beside it, its first read finds the other program's values.
    EXPECT_EQ(elsewhere.ReadSetting("SPEED", "0", "Settings"), "25");
}

TEST_P(SettingsStoreContract, BackupSettingsCopiesTheWorkingCopyBack) {
    auto store = StartRun();
    store->WriteSetting("SPEED", "10", "Settings");
    // Changed behind the store's back, so that the two files differ and the copy made by
    // BackupSettings can be seen.
    WriteBytes(cache, "[Settings]\r\nSPEED=40\r\n");
    EXPECT_EQ(ReadBytes(beside), "[Settings]\r\nSPEED=10\r\n");
    store->BackupSettings();
    EXPECT_EQ(ReadBytes(beside), "[Settings]\r\nSPEED=40\r\n");
}

TEST_P(SettingsStoreContract, LongValueIsStoredWholeAndReadBackCutTo254) {
    struct Case {
        std::size_t length, readBack;
    };
    // Reads return at most 254 characters: 255 stored come back as 254. The cut is on reading
    // only, so the file still gets all 5000.
    const Case cases[] = {{253, 253}, {254, 254}, {255, 254}, {300, 254}, {5000, 254}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string value;
        for (std::size_t i = 0; i < c.length; ++i)
            value += static_cast<char>('0' + i % 10);
        auto store = StartRun();
        store->WriteSetting("AUTOcLICKTIME", value, "Settings");
        EXPECT_EQ(store->ReadSetting("AUTOcLICKTIME", "750", "Settings"),
                  value.substr(0, c.readBack));
        EXPECT_EQ(ReadBytes(beside), "[Settings]\r\nAUTOcLICKTIME=" + value + "\r\n");
    }
    // A default is the caller's own and comes back whole.
    const std::string longDefault(300, 'd');
    EXPECT_EQ(StartRun()->ReadSetting("MISSING", longDefault, "Settings"), longDefault);
}

TEST_P(SettingsStoreContract, KillCacheRemovesOnlyTheWorkingCopy) {
    auto store = StartRun();
    store->WriteSetting("SPEED", "10", "Settings");
    store->KillCache();
    EXPECT_FALSE(FileExists(cache));
    EXPECT_EQ(ReadBytes(beside), "[Settings]\r\nSPEED=10\r\n");
    store->KillCache(); // a missing working copy is passed over
}

TEST_P(SettingsStoreContract, MissingTemporaryFolderGivesDefaultsAndStoresNothing) {
    const std::string gone = scratch.Path("gone");
    // Set before StartRun, so the run meets a folder that does not exist; the old value returns
    // when the test ends.
    ScopedVariable missing(GetParam().tempVariable, gone);
    WriteBytes(beside, "[Settings]\r\nSPEED=10\r\n");
    auto store = StartRun();
    EXPECT_EQ(store->TempDir(), gone + separator);
    // The 10 beside the program is not used, as reads go through a working copy that cannot be
    // made here.
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "0");
    store->WriteSetting("SPEED", "20", "Settings");
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "0");
    // With no working copy there is nothing to copy, and the file beside must keep its 10 rather
    // than be emptied.
    store->BackupSettings();
    EXPECT_EQ(ReadBytes(beside), "[Settings]\r\nSPEED=10\r\n");
    EXPECT_FALSE(FileExists(gone));
}

TEST_P(SettingsStoreContract, WorkingCopyThatCannotBeWrittenLosesWritesAndIsNotCopiedBack) {
    const std::string original = "[Settings]\r\nSPEED=10\r\n";
    WriteBytes(beside, original);
    auto store = StartRun();
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "10");
    // Changed by hand, so that a copy back would show itself.
    const std::string byHand = "[Settings]\r\nSPEED=30\r\n";
    WriteBytes(beside, byHand);
    LockedPath locked(cache);
    if (locked.Writable()) GTEST_SKIP() << "this system cannot make a file read-only";

    store->WriteSetting("SPEED", "20", "Settings");
    store->WriteSetting("CHK0", "1", "Settings");
    store->BackupSettings();
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "10");
    EXPECT_EQ(store->ReadSetting("CHK0", "0", "Settings"), "0");
    EXPECT_EQ(ReadBytes(cache), original);
    // A write that failed may have cut the working copy short, so it is not
    // copied back: the file beside the program keeps what it holds.
    EXPECT_EQ(ReadBytes(beside), byHand);
    EXPECT_EQ(EntriesIn(programFolder), 1u);
}

TEST_P(SettingsStoreContract, MegabyteOfGarbageReadsAsDefaults) {
    WriteBytes(beside, Garbage(1 << 20));
    auto store = StartRun();
    for (const Option& option : kOptions)
        EXPECT_EQ(store->ReadSetting(option.key, option.defaultValue, "Settings"),
                  option.defaultValue);
    // The new key must be readable although the rest of the file is garbage, and must reach the
    // file beside, from which the next run starts.
    store->WriteSetting("CHK2", "1", "Settings");
    EXPECT_EQ(store->ReadSetting("CHK2", "0", "Settings"), "1");
    EXPECT_EQ(StartRun()->ReadSetting("CHK2", "0", "Settings"), "1");
}

TEST_P(SettingsStoreContract, FoldersInAnyScriptHoldBothFiles) {
    const std::string program = scratch.MakeFolder("Łukasz 日本");
    const std::string temp = scratch.MakeFolder("日本");
    ScopedVariable inScript(GetParam().tempVariable, temp);
    auto run = [&] { return std::make_unique<ModINI>(GetParam().make(program)); };
    const std::string besideHere = program + separator + "zelvaro.ini";
    const std::string cacheHere = temp + separator + "zelvaro-cache.ini";
    WriteBytes(besideHere, "[Settings]\r\nSPEED=25\r\n");

    auto store = run();
    EXPECT_EQ(store->SetFO(), besideHere);
    EXPECT_EQ(store->SetFC(), cacheHere);
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "25");
    store->WriteSetting("CHK1", "1", "Settings");
    EXPECT_EQ(ReadBytes(cacheHere), "[Settings]\r\nSPEED=25\r\nCHK1=1\r\n");
    EXPECT_EQ(ReadBytes(besideHere), ReadBytes(cacheHere));
    EXPECT_EQ(run()->ReadSetting("CHK1", "0", "Settings"), "1");
}

TEST_P(SettingsStoreContract, WorkingCopyDeletedBetweenTwoWritesIsMadeAgainFirst) {
    struct Case {
        const char* label;
        bool besideDeletedToo;
        std::string expected;
    };
    // SPEED=30 joins the three hand-made keys, then the working copy vanishes. Writing CHK0=0 has
    // to take over the file beside first: without that, the copy back would replace four keys with
    // one. With both files gone, only CHK0=0 is left to store.
    const Case cases[] = {
        {"the file beside the program gives back every key", false,
         "[Settings]\r\nCHK0=0\r\nCHK2=1\r\nAUTOcLICKTIME=1200\r\nSPEED=30\r\n"},
        {"without it the key goes into a fresh working copy", true, "[Settings]\r\nCHK0=0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(PathFromUtf8(cache));
        WriteBytes(beside, "[Settings]\r\nCHK0=1\r\nCHK2=1\r\nAUTOcLICKTIME=1200\r\n");
        auto store = StartRun();
        // This read uses up the run's first-use copy, so the refill further down is owed to the
        // missing working copy alone.
        EXPECT_EQ(store->ReadSetting("CHK0", "0", "Settings"), "1");
        store->WriteSetting("SPEED", "30", "Settings");
        // A cleaning tool empties the temporary folder.
        ASSERT_TRUE(std::filesystem::remove(PathFromUtf8(cache)));
        if (c.besideDeletedToo) {
            ASSERT_TRUE(std::filesystem::remove(PathFromUtf8(beside)));
        }

        store->WriteSetting("CHK0", "0", "Settings");
        EXPECT_EQ(ReadBytes(cache), c.expected);
        EXPECT_EQ(ReadBytes(beside), c.expected);
        EXPECT_EQ(EntriesIn(programFolder), 1u);
    }
    // The default is 1 here, so the 0 must come from the file.
    EXPECT_EQ(StartRun()->ReadSetting("CHK0", "1", "Settings"), "0");
}

TEST_P(SettingsStoreContract, WriteLandsBesideOnceAShortHoldEnds) {
    WriteBytes(beside, "[Settings]\r\nSPEED=10\r\n");
    auto store = StartRun();
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "10");
    HeldFile held(beside, std::chrono::milliseconds(100), HeldFile::Until::TimeIsUp);
    if (!held.Holds()) GTEST_SKIP() << "files cannot be held without sharing here";

    // The file beside may still be held at this point, so the write has to outlast a hold of 100
    // ms instead of giving up at the first refusal.
    store->WriteSetting("SPEED", "20", "Settings");
    // Released before the bytes are read, as the hold would shut out this test too.
    held.LetGo();
    EXPECT_EQ(ReadBytes(beside), "[Settings]\r\nSPEED=20\r\n");
    EXPECT_EQ(EntriesIn(programFolder), 1u);
    EXPECT_EQ(StartRun()->ReadSetting("SPEED", "0", "Settings"), "20");
}

TEST_P(SettingsStoreContract, LongHoldKeepsTheChangeInTheWorkingCopyAndTheFileBesideWhole) {
    const std::string original = "[Settings]\r\nSPEED=10\r\n";
    WriteBytes(beside, original);
    auto store = StartRun();
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "10");
    HeldFile held(beside, std::chrono::seconds(2), HeldFile::Until::LetGo);
    if (!held.Holds()) GTEST_SKIP() << "files cannot be held without sharing here";

    // The write returns with the change in the working copy only, and the next read sees 20. The
    // file beside must be neither cut short nor half written.
    store->WriteSetting("SPEED", "20", "Settings");
    EXPECT_EQ(ReadBytes(cache), "[Settings]\r\nSPEED=20\r\n");
    EXPECT_EQ(store->ReadSetting("SPEED", "0", "Settings"), "20");
    held.LetGo();
    EXPECT_EQ(ReadBytes(beside), original);
    EXPECT_EQ(EntriesIn(programFolder), 1u);
    // The next write after the hold brings the file beside up to date.
    store->WriteSetting("CHK0", "1", "Settings");
    // The whole working copy is copied, not just the one key, so the SPEED change missed during
    // the hold arrives along with CHK0.
    EXPECT_EQ(ReadBytes(beside), "[Settings]\r\nSPEED=20\r\nCHK0=1\r\n");
}

TEST_P(SettingsStoreContract, FullTemporaryFolderNeverCostsTheFileBesideTheProgram) {
    struct Case {
        const char* label;
        bool fullAtStart; // else it fills up after the first write
        std::size_t room; // the bytes a file there may still take
        bool spare;       // a spare folder for the working copy
    };
    const Case cases[] = {
        {"full at start, nothing fits", true, 0, false},
        {"full at start, a few bytes fit", true, 10, false},
        {"fills up while running", false, 10, false},
        {"full at start, with a spare folder", true, 0, true},
        {"fills up while running, with a spare folder", false, 10, true},
    };
    const std::string original = "[Settings]\r\nCHK0=1\r\nSPEED=30\r\nAUTOcLICKTIME=900\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(PathFromUtf8(scratch.Path("spare")));
        const auto disk = std::make_shared<FullDisk>(FullDisk{
            tempFolder, c.room, c.fullAtStart, c.spare ? scratch.MakeFolder("spare") : ""});
        WriteBytes(cache, "[Settings]\r\nSPEED=5\r\n");
        WriteBytes(beside, original);
        ModINI store(std::make_unique<FullFolderPlatform>(GetParam().make(programFolder), disk));

        const bool firstLands = !c.fullAtStart || c.spare;
        EXPECT_EQ(store.ReadSetting("SPEED", "0", "Settings") == "30", firstLands);
        store.WriteSetting("CHK1", "1", "Settings");
        disk->full = true;
        store.WriteSetting("CHK2", "1", "Settings");
        store.BackupSettings();
        EXPECT_EQ(store.ReadSetting("CHK2", "0", "Settings"), c.spare ? "1" : "0");

        const std::string expected =
            original + (firstLands ? "CHK1=1\r\n" : "") + (c.spare ? "CHK2=1\r\n" : "");
        EXPECT_EQ(ReadBytes(beside), expected);
        // The next run, with room again, starts from the file beside the program.
        disk->full = false;
        ModINI next(std::make_unique<FullFolderPlatform>(GetParam().make(programFolder), disk));
        EXPECT_EQ(next.ReadSetting("SPEED", "0", "Settings"), "30");
        EXPECT_EQ(ReadBytes(cache), expected);
    }
}

} // namespace
} // namespace zelvaro::test
