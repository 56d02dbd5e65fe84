/*
 * Runs a settings platform through its whole duty on real files: profile reads and writes,
 * whole-file copies, removal and existence checks. Each test is parameterised, so the same
 * expectations bind whichever platform the suite is set up with. Files are mostly laid down and
 * inspected with helpers called beside the platform, so that a wrong write cannot be hidden by an
 * equally wrong read. The cases sit in tables, where SCOPED_TRACE names the row that failed and
 * the row's index gives it a file or folder of its own. Failing calls are tested for their traces
 * too: the old content must stand and nothing new may appear.
 */
#include "contract/settings/platform_contract.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace zelvaro::test {
namespace {

// The rows fill this by position and all three members are strings, so swapping section and key in
// a row still compiles and merely tests something else.
struct Write {
    std::string section, key, value;
};

// The writes go in order into one file that does not exist beforehand, and bytes is that file in
// full after the last of them. The list must hold at least one write, because the test takes its
// back().
struct WriteCase {
    const char* label;
    std::vector<Write> writes;
    std::string bytes;
};

// Pins the exact layout: CR LF line ends, no blanks around the equals sign, no blank line between
// sections. A new key goes to the end of its own section, not of the file: with CHK0 in Settings
// and X in Other already written, CHK1 for Settings lands between CHK0 and the [Other] line.
TEST_P(SettingsPlatformContract, ProgramsOwnWritesGiveTheseBytes) {
    const std::string longValue(300, '7');
    const std::vector<WriteCase> cases = {
        {"one key creates file and section",
         {{"Settings", "CHK0", "1"}},
         "[Settings]\r\nCHK0=1\r\n"},
        {"keys follow in the order written",
         {{"Settings", "CHK0", "1"},
          {"Settings", "SPEED", "25"},
          {"Settings", "AUTOcLICKTIME", "750"}},
         "[Settings]\r\nCHK0=1\r\nSPEED=25\r\nAUTOcLICKTIME=750\r\n"},
        {"a new value replaces the old in its place",
         {{"Settings", "CHK0", "1"}, {"Settings", "SPEED", "25"}, {"Settings", "CHK0", "0"}},
         "[Settings]\r\nCHK0=0\r\nSPEED=25\r\n"},
        {"names in other case find the stored ones and keep them",
         {{"Settings", "AUTOcLICKTIME", "750"}, {"SETTINGS", "autoclicktime", "900"}},
         "[Settings]\r\nAUTOcLICKTIME=900\r\n"},
        {"an empty value is stored as such", {{"Settings", "CHK1", ""}}, "[Settings]\r\nCHK1=\r\n"},
        {"a long value is stored whole",
         {{"Settings", "SPEED", longValue}},
         "[Settings]\r\nSPEED=" + longValue + "\r\n"},
        {"a second section follows the first",
         {{"Settings", "CHK0", "1"}, {"Other", "X", "2"}, {"Settings", "CHK1", "1"}},
         "[Settings]\r\nCHK0=1\r\nCHK1=1\r\n[Other]\r\nX=2\r\n"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        // A new name for each row, since the first write has to create the file; keys left by an
        // earlier row would end up in the compared bytes.
        const std::string path = scratch.Path("own" + std::to_string(i) + ".ini");
        for (const Write& write : cases[i].writes)
            EXPECT_TRUE(platform->WriteProfileValue(write.section, write.key, write.value, path));
        EXPECT_EQ(ReadBytes(path), cases[i].bytes);
        // The last write is read back under the very names it used, so the odd-case row also looks
        // up "autoclicktime" in "SETTINGS". No row stores "none", which tells a key that was not
        // found from one stored empty.
        const Write& last = cases[i].writes.back();
        EXPECT_EQ(Read(last.section, last.key, "none", path), last.value);
    }
}

// Where the key must not be found, expected repeats the default; elsewhere it differs from it, so
// a failed lookup cannot pass for a hit.
struct ReadCase {
    const char* label;
    std::string content;
    std::string section, key, defaultValue;
    std::string expected;
};

// Covers files a person may have edited, and only reading them. Names match in any case, blanks
// and tabs around names and values fall away, the first of equal keys wins, and one matching pair
// of quotes is taken off. The default is trimmed at its end as well: "d  " comes back as "d".
TEST_P(SettingsPlatformContract, HandMadeFilesReadSo) {
    const std::vector<ReadCase> cases = {
        {"plain", "[Settings]\r\nSPEED=25\r\n", "Settings", "SPEED", "d", "25"},
        {"names in odd case", "[sEtTiNgS]\r\nspeed=25\r\n", "Settings", "SPEED", "d", "25"},
        {"blanks around the equals sign", "[Settings]\r\n  SPEED  =  25  \r\n", "Settings", "SPEED",
         "d", "25"},
        {"tabs around the equals sign", "[Settings]\r\n\tSPEED\t=\t25\t\r\n", "Settings", "SPEED",
         "d", "25"},
        {"blanks around the section line", "  [Settings]  \r\nSPEED=25\r\n", "Settings", "SPEED",
         "d", "25"},
        {"blanks around the asked names", "[Settings]\r\nSPEED=25\r\n", " Settings ", " SPEED ",
         "d", "25"},
        {"missing section", "[Other]\r\nSPEED=25\r\n", "Settings", "SPEED", "d", "d"},
        {"key only in another section", "[Settings]\r\nCHK0=1\r\n[Other]\r\nSPEED=25\r\n",
         "Settings", "SPEED", "d", "d"},
        {"key before any section", "SPEED=25\r\n[Settings]\r\nCHK0=1\r\n", "Settings", "SPEED", "d",
         "d"},
        {"comment lines", "; made by hand\r\n[Settings]\r\n; SPEED=9\r\nSPEED=25\r\n", "Settings",
         "SPEED", "d", "25"},
        {"commented-out key is not the key", "[Settings]\r\n;SPEED=9\r\n", "Settings", "SPEED", "d",
         "d"},
        {"no newline at the end", "[Settings]\r\nCHK0=1\r\nSPEED=25", "Settings", "SPEED", "d",
         "25"},
        {"line feeds only", "[Settings]\nCHK0=1\nSPEED=25\n", "Settings", "SPEED", "d", "25"},
        {"blank lines between", "\r\n[Settings]\r\n\r\nSPEED=25\r\n\r\n", "Settings", "SPEED", "d",
         "25"},
        {"a value with equals signs", "[Settings]\r\nAUTOcLICKTIME=a=b=c\r\n", "Settings",
         "AUTOcLICKTIME", "d", "a=b=c"},
        {"an empty value is empty, not the default", "[Settings]\r\nCHK0=\r\n", "Settings", "CHK0",
         "d", ""},
        {"a key without equals sign gives the default", "[Settings]\r\nCHK0\r\n", "Settings",
         "CHK0", "d", "d"},
        {"the first of two equal keys", "[Settings]\r\nSPEED=1\r\nSPEED=2\r\n", "Settings", "SPEED",
         "d", "1"},
        {"the first of two equal sections", "[Settings]\r\nA=1\r\n[Settings]\r\nSPEED=2\r\n",
         "Settings", "A", "d", "1"},
        {"double quotes are not part of the value", "[Settings]\r\nA=\"x y\"\r\n", "Settings", "A",
         "d", "x y"},
        {"single quotes are not part of the value", "[Settings]\r\nA='x y'\r\n", "Settings", "A",
         "d", "x y"},
        {"an unmatched quote stays", "[Settings]\r\nA=\"x\r\n", "Settings", "A", "d", "\"x"},
        {"blanks after the default are dropped", "[Settings]\r\n", "Settings", "A", "d  ", "d"},
        {"an empty file", "", "Settings", "SPEED", "d", "d"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        const std::string path = scratch.Path("hand" + std::to_string(i) + ".ini");
        WriteBytes(path, cases[i].content);
        EXPECT_EQ(Read(cases[i].section, cases[i].key, cases[i].defaultValue, path),
                  cases[i].expected);
    }
}

// The text as UTF-16 with its byte order mark, for ASCII text.
std::string Utf16LittleEndian(const std::string& ascii) {
    // U+FEFF with its low byte first, which marks the text as little-endian.
    std::string bytes = "\xFF\xFE";
    // Each character becomes its own byte and a zero byte, so "A" gives 41 00. That holds for
    // ASCII alone: a letter of several UTF-8 bytes would come out as several wrong characters.
    for (char c : ascii) {
        bytes += c;
        // Has to be a character: appending the string "\0" would add nothing, as it ends at its
        // first byte.
        bytes += '\0';
    }
    return bytes;
}

struct EncodedCase {
    const char* label;
    std::string before;
    // After SPEED is set to 30 and CHK1 to 1.
    std::string after;
};

// The mark stands directly before the first line, so a platform that took it for text would miss a
// [Settings] header there. One write replaces a value and the other adds a line, and both must
// come out in the file's own encoding, with the mark still there once.
TEST_P(SettingsPlatformContract, FilesWithAByteOrderMarkAreReadAndKeepTheirEncoding) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::vector<EncodedCase> cases = {
        {"UTF-8 with its mark", bom + "[Settings]\r\nCHK0=1\r\nSPEED=25\r\n",
         bom + "[Settings]\r\nCHK0=1\r\nSPEED=30\r\nCHK1=1\r\n"},
        {"UTF-16", Utf16LittleEndian("[Settings]\r\nCHK0=1\r\nSPEED=25\r\n"),
         Utf16LittleEndian("[Settings]\r\nCHK0=1\r\nSPEED=30\r\nCHK1=1\r\n")},
        {"UTF-16 with a comment and names in odd case",
         Utf16LittleEndian("; mine\r\n[settings]\r\nchk0=1\r\nSpeed=25\r\n"),
         Utf16LittleEndian("; mine\r\n[settings]\r\nchk0=1\r\nSpeed=30\r\nCHK1=1\r\n")},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        const std::string path = scratch.Path("encoded" + std::to_string(i) + ".ini");
        WriteBytes(path, cases[i].before);
        // The reads come before the writes, while the file is still as laid down, so they show
        // that the encoding itself is understood and not just what the platform wrote.
        EXPECT_EQ(Read("Settings", "CHK0", "d", path), "1");
        EXPECT_EQ(Read("Settings", "SPEED", "d", path), "25");
        // CHK1 is not there yet, which makes the second write below an addition and not a
        // replacement.
        EXPECT_EQ(Read("Settings", "CHK1", "d", path), "d");
        EXPECT_TRUE(platform->WriteProfileValue("Settings", "SPEED", "30", path));
        EXPECT_TRUE(platform->WriteProfileValue("Settings", "CHK1", "1", path));
        EXPECT_EQ(Read("Settings", "SPEED", "d", path), "30");
        EXPECT_EQ(ReadBytes(path), cases[i].after);
    }
}

// A missing file is no error to a reader, and neither is a missing folder above it. An empty
// default comes back empty.
TEST_P(SettingsPlatformContract, MissingFileOrFolderGivesDefault) {
    EXPECT_EQ(Read("Settings", "SPEED", "0", scratch.Path("none.ini")), "0");
    EXPECT_EQ(Read("Settings", "SPEED", "750", scratch.Path("none/none.ini")), "750");
    EXPECT_EQ(Read("Settings", "SPEED", "", scratch.Path("none.ini")), "");
}

TEST_P(SettingsPlatformContract, ValuesAndDefaultsComeWholeHoweverLong) {
    // Around the lengths where a read buffer would be cut or grown.
    const std::size_t lengths[] = {1, 254, 255, 256, 300, 511, 512, 513, 5000};
    // One file serves all lengths, so each round replaces the value of the round before and the
    // line must grow in place from 1 character to 5000.
    const std::string path = scratch.Path("long.ini");
    for (std::size_t length : lengths) {
        SCOPED_TRACE(length);
        std::string value;
        // The letters run through a to z, so a block read twice or put in the wrong place shows as
        // well as a cut. Position 256 holds 'w' (256 % 26 = 22) where position 0 holds 'a'.
        for (std::size_t i = 0; i < length; ++i)
            value += static_cast<char>('a' + i % 26);
        // Stops the test on failure, since the reads after it would only compare against the value
        // of an earlier length.
        ASSERT_TRUE(platform->WriteProfileValue("Settings", "LONG", value, path));
        EXPECT_EQ(Read("Settings", "LONG", "", path), value);
        // MISSING is never written, so this sends the long text through as the default, which must
        // not be cut either.
        EXPECT_EQ(Read("Settings", "MISSING", value, path), value);
    }
}

// The file is awkward on purpose: lower-case names, blanks around some equals signs, and a last
// line without a line end. SPEED changes that last line, CHK3 must start a line of its own after
// it, and Y belongs to [other], in the middle of the file.
TEST_P(SettingsPlatformContract, WritesIntoHandMadeFileKeepTheRest) {
    const std::string path = scratch.Path("mixed.ini");
    WriteBytes(path, "; keep me\r\n[other]\r\nX = 5\r\n[settings]\r\nchk0=1\r\nSpeed = 3");
    EXPECT_TRUE(platform->WriteProfileValue("Settings", "SPEED", "30", path));
    EXPECT_TRUE(platform->WriteProfileValue("Settings", "CHK3", "1", path));
    EXPECT_TRUE(platform->WriteProfileValue("Other", "Y", "6", path));
    EXPECT_EQ(Read("Settings", "SPEED", "d", path), "30");
    EXPECT_EQ(Read("Settings", "CHK0", "d", path), "1");
    EXPECT_EQ(Read("Settings", "CHK3", "d", path), "1");
    EXPECT_EQ(Read("Other", "X", "d", path), "5");
    EXPECT_EQ(Read("Other", "Y", "d", path), "6");
    // Only the comment and the final line end are checked in the bytes; whether "Speed = 3" keeps
    // its blanks when the value changes is left to the platform.
    const std::string bytes = ReadBytes(path);
    EXPECT_NE(bytes.find("; keep me"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << bytes;
}

TEST_P(SettingsPlatformContract, WriteIntoMissingFolderFails) {
    EXPECT_FALSE(platform->WriteProfileValue("Settings", "SPEED", "5", scratch.Path("none/x.ini")));
    EXPECT_FALSE(FileExists(scratch.Path("none")));
}

// The names in the scratch folder, to see that nothing was left behind.
std::set<std::string> Entries(const std::string& folder) {
    // A set, so the order in which the directory is listed does not matter. Folders are named too,
    // but not what is inside them.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// An absent optional means that the file does not exist at the start, while an empty string is a
// file of no bytes.
struct CopyCase {
    const char* label;
    std::optional<std::string> source, destination;
    bool copied;
};

// After each row the destination is either the complete source or exactly what it was. The row
// with equal sizes keeps a platform from taking equal length for equal content, and the megabyte
// row carries bytes that a text-mode copy could alter.
TEST_P(SettingsPlatformContract, CopyReplacesTheDestinationWholeOrNotAtAll) {
    const std::vector<CopyCase> cases = {
        {"new destination", "[Settings]\r\nA=1\r\n", std::nullopt, true},
        {"replaces an existing one", "[Settings]\r\nA=1\r\n", "[Settings]\r\nA=0\r\nB=2\r\n", true},
        {"replaces one of the same size", "[Settings]\r\nA=1\r\n", "[Settings]\r\nA=2\r\n", true},
        {"an empty source", "", "old", true},
        {"a megabyte of every byte value", Garbage(1 << 20), "old", true},
        {"a missing source leaves the destination", std::nullopt, "old", false},
        {"a missing source creates nothing", std::nullopt, std::nullopt, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const CopyCase& c = cases[i];
        SCOPED_TRACE(c.label);
        const std::string folder = scratch.MakeFolder("copy" + std::to_string(i));
        const std::string source = folder + "/source.ini";
        const std::string destination = folder + "/destination.ini";
        if (c.source) WriteBytes(source, *c.source);
        if (c.destination) WriteBytes(destination, *c.destination);

        EXPECT_EQ(platform->CopyWholeFile(source, destination), c.copied);
        // What the destination must be afterwards. With no source and "old" in place, that is
        // "old"; with neither, it is absent and the file must not exist.
        const std::optional<std::string>& expected = c.copied ? c.source : c.destination;
        EXPECT_EQ(FileExists(destination), expected.has_value());
        if (expected) {
            // Compared inside EXPECT_TRUE because EXPECT_EQ would print both contents on a
            // mismatch, here up to a megabyte.
            EXPECT_TRUE(ReadBytes(destination) == *expected);
        }
        // The exact listing also catches a temporary file that the copy made and did not remove,
        // whether it succeeded or failed.
        std::set<std::string> left;
        if (c.source) left.insert("source.ini");
        if (expected) left.insert("destination.ini");
        EXPECT_EQ(Entries(folder), left);
    }
}

TEST_P(SettingsPlatformContract, CopyLeavesADestinationThatHoldsTheSameBytesUnwritten) {
    namespace fs = std::filesystem;
    const std::string source = scratch.Path("source.ini");
    const std::string destination = scratch.Path("destination.ini");
    WriteBytes(source, "[Settings]\r\nA=1\r\n");
    WriteBytes(destination, "[Settings]\r\nA=1\r\n");
    // A day old, so that a write would show.
    const fs::file_time_type old = fs::last_write_time(destination) - std::chrono::hours(24);
    // The time is set after the content is written, as any later write would move it forward
    // again.
    fs::last_write_time(destination, old);
    EXPECT_TRUE(platform->CopyWholeFile(source, destination));
    EXPECT_EQ(fs::last_write_time(destination), old);
    // One byte more, and the copy is made.
    WriteBytes(source, "[Settings]\r\nA=12\r\n");
    EXPECT_TRUE(platform->CopyWholeFile(source, destination));
    EXPECT_NE(fs::last_write_time(destination), old);
    EXPECT_EQ(ReadBytes(destination), "[Settings]\r\nA=12\r\n");
    // The extra parentheses keep the comma between the names from splitting the macro's arguments;
    // a set of one name does without them.
    EXPECT_EQ(Entries(scratch.Folder()), (std::set<std::string>{"destination.ini", "source.ini"}));
}

TEST_P(SettingsPlatformContract, CopyIntoMissingFolderFails) {
    const std::string source = scratch.Path("source.ini");
    WriteBytes(source, "[Settings]\r\nA=1\r\n");
    EXPECT_FALSE(platform->CopyWholeFile(source, scratch.Path("none/destination.ini")));
    // The missing folder would be listed here if the copy had created it.
    EXPECT_EQ(Entries(scratch.Folder()), std::set<std::string>{"source.ini"});
}

TEST_P(SettingsPlatformContract, CopyOverAFolderFailsAndLeavesNothingBehind) {
    const std::string source = scratch.Path("source.ini");
    WriteBytes(source, "[Settings]\r\nA=1\r\n");
    const std::string blocked = scratch.MakeFolder("blocked.ini");
    // The file inside makes it visible if the folder was emptied or replaced; the listing of the
    // scratch folder alone would not show that.
    WriteBytes(blocked + "/inside", "x");
    EXPECT_FALSE(platform->CopyWholeFile(source, blocked));
    EXPECT_EQ(Entries(scratch.Folder()), (std::set<std::string>{"blocked.ini", "source.ini"}));
    EXPECT_EQ(ReadBytes(blocked + "/inside"), "x");
}

// The folder itself stays writable. On POSIX systems a rename over the destination asks only for
// rights to the folder, so a platform that copies to a temporary file and renames it must look at
// the destination's own permission to fail here.
TEST_P(SettingsPlatformContract, CopyOverAReadOnlyFileFailsAndLeavesItAlone) {
    namespace fs = std::filesystem;
    const std::string source = scratch.Path("source.ini");
    const std::string destination = scratch.Path("destination.ini");
    WriteBytes(source, "[Settings]\r\nA=1\r\n");
    WriteBytes(destination, "[Settings]\r\nA=0\r\n");
    const fs::perms writable =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(destination, writable, fs::perm_options::remove);
    EXPECT_FALSE(platform->CopyWholeFile(source, destination));
    // Reached even when the copy wrongly succeeds, as EXPECT does not end the test. Write access
    // has to come back because Windows' DeleteFile refuses a read-only file, which could hinder
    // clearing the folder.
    fs::permissions(destination, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(destination), "[Settings]\r\nA=0\r\n");
    EXPECT_EQ(Entries(scratch.Folder()), (std::set<std::string>{"destination.ini", "source.ini"}));
}

TEST_P(SettingsPlatformContract, WriteIntoAReadOnlyFileFailsAndLeavesItAlone) {
    namespace fs = std::filesystem;
    const std::string path = scratch.Path("locked.ini");
    WriteBytes(path, "[Settings]\r\nA=0\r\n");
    const fs::perms writable =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(PathFromUtf8(path), writable, fs::perm_options::remove);
    // Both ways of writing must fail: A would replace a stored value, B would add a line.
    EXPECT_FALSE(platform->WriteProfileValue("Settings", "A", "1", path));
    EXPECT_FALSE(platform->WriteProfileValue("Settings", "B", "1", path));
    fs::permissions(PathFromUtf8(path), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(path), "[Settings]\r\nA=0\r\n");
    // Asks the platform as well as the bytes, since one that remembered the refused write would
    // answer "1".
    EXPECT_EQ(Read("Settings", "A", "d", path), "0");
}

// Removing what is not there counts as a failure, so the result tells whether this call deleted a
// file.
TEST_P(SettingsPlatformContract, RemoveDeletesAFileAndFailsOnAMissingOne) {
    const std::string path = scratch.Path("gone.ini");
    WriteBytes(path, "[Settings]\r\n");
    EXPECT_TRUE(platform->RemoveFile(path));
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(platform->RemoveFile(path));
}

// Takes every file operation through a folder and a file name outside ASCII, given as UTF-8. A
// conversion to a narrow code page without these letters would miss the file or create another
// one.
TEST_P(SettingsPlatformContract, PathsInAnyScriptReachTheirFiles) {
    const std::string separator = platform->PathSeparator();
    const std::string folder = scratch.MakeFolder("Łukasz 日本");
    const std::string path = folder + separator + "日本.ini";
    const std::string copy = folder + separator + "copy.ini";
    // Asked before the first write, so that the true answer further down is known to come from
    // that write.
    EXPECT_FALSE(platform->FileExists(path));
    EXPECT_TRUE(platform->WriteProfileValue("Settings", "CHK0", "1", path));
    EXPECT_EQ(ReadBytes(path), "[Settings]\r\nCHK0=1\r\n");
    EXPECT_EQ(Read("Settings", "CHK0", "d", path), "1");
    EXPECT_TRUE(platform->FileExists(path));
    EXPECT_TRUE(platform->CopyWholeFile(path, copy));
    EXPECT_EQ(ReadBytes(copy), "[Settings]\r\nCHK0=1\r\n");
    EXPECT_TRUE(platform->RemoveFile(path));
    EXPECT_FALSE(platform->FileExists(path));
    // The folder is still there, yet the answer is false: only files count as existing.
    EXPECT_FALSE(platform->FileExists(folder));
}

} // namespace
} // namespace zelvaro::test
