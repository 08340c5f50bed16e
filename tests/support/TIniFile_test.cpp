/*
 * Checks an ini-file store against exact bytes on disk: which lines count as sections and keys,
 * where new keys land, and how the file looks after a save. Most tests write a small file, call
 * Init on it, read or write values and call Done, which saves the changes. The tests with tables
 * repeat that cycle for each row with a new store object. A last group makes the save fail,
 * through permissions or a full disk, and expects the old bytes to survive.
 */
#include "TempFolder.h"
#include "ZemFiles.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <string>
#include <vector>

using namespace zem;
using namespace zem::testing;

namespace {

class IniTest : public ::testing::Test {
protected:
    // Declared before `path`, which is built from it: members are initialized in the order they
    // are declared.
    TempFolder dir;
    const std::string path = dir / "ZemEdit32.ini";
};

struct ReadRow {
    std::string file, section, key;
    bool found;
    std::string value;
};

// A key is all the text before "=", spaces included: "Tabs = 1" is not found as "Tabs", while
// "Font " is found and gives " x". Where a section or key occurs twice, the first one counts, so B
// in a second [P] stays hidden. Names match without regard to case, also for the byte pair C4/E4,
// but the value keeps its case.
TEST_F(IniTest, ReadString) {
    // Longer than 65535 characters, so a 16-bit length would not hold it.
    const std::string longKey(70000, 'k');
    for (const ReadRow& r : std::vector<ReadRow>{
             {"[Print]\r\nMargins-PRN=2,80,0,72,0\r\n", "print", "margins-prn", true, "2,80,0,72,0"},
             {"[Print] ;printer\r\nA=1\r\n", "Print", "A", false, "def"},
             {"[S]\r\nTabs = 1\r\n", "S", "Tabs", false, "def"},
             {"[S]\r\nTabs=\r\n", "S", "Tabs", true, ""},
             {"[S]\r\nFont = x\r\n", "S", "Font ", true, " x"},
             {"[S]\r\n;Tabs=1\r\nTabs=2\r\n", "S", "Tabs", true, "2"},
             {"[P]\r\nA=1\r\n\r\n[P]\r\nB=2\r\n", "P", "B", false, "def"},
             {"[P]\r\nA=1\r\nA=2\r\n", "P", "A", true, "1"},
             {"[S]\r\n[T]\r\nA=1\r\n", "S", "A", false, "def"},
             {"A=1\r\n[S]\r\n", "S", "A", false, "def"},
             {"[S]\nA=1\n", "S", "A", true, "1"},                 // LF alone ends a line (hand edits)
             {"[T]\nB=2\n\n[S]\nA=1", "S", "A", true, "1"},
             {"[S]\rA=1\n\r\nB=2", "S", "B", true, "2"},         // LF, then CR LF: an empty line between
             {"[S]\n\rA=1\r\n", "S", "A", true, "1"},            // LF CR is two line ends
             {"[S]\r\nA=1\r\n\x1A" "B=2\r\n", "S", "B", false, "def"},  // Ctrl+Z ends the file
             {"[S]\r\nA=1\x1A", "S", "A", true, "1"},
             {"[\xC4\xC4NI]\r\nTaso=ViiSi\r\n", "\xE4\xE4ni", "TASO", true, "ViiSi"},
             {"[S]\r\n=x\r\n", "S", "", false, "def"},
             {"[S]\r\n" + longKey + "=v\r\n", "S", longKey, true, "v"},
         }) {
        WriteBytes(path, r.file);
        TIniFile ini;
        ini.Init(path);
        // Neither the default nor an expected value, so a read that leaves its output untouched
        // fails the next check.
        std::string value = "unchanged";
        EXPECT_EQ(ini.ReadString(r.section, r.key, "def", value), r.found) << r.file.substr(0, 40);
        EXPECT_EQ(value, r.value) << r.file.substr(0, 40);
        ini.Done();
        EXPECT_EQ(ReadBytes(path), r.file);  // nothing written, nothing saved
    }
}

// Digits are taken up to the first other character, so "12abc" gives 12, and "$" marks
// hexadecimal: $1F is 1*16 + 15 = 31. A key that is there without a number counts as found and
// gives 0; the default -7 is for a missing key.
TEST_F(IniTest, ReadInteger) {
    WriteBytes(path, "[S]\r\nN=12abc\r\nM=x\r\nH=$1F\r\n");
    TIniFile ini;
    ini.Init(path);
    struct Row { std::string key; bool found; int value; };
    for (const Row& r : std::vector<Row>{{"N", true, 12}, {"M", true, 0}, {"H", true, 31},
                                         {"Z", false, -7}}) {
        int v = 99;
        EXPECT_EQ(ini.ReadInteger("S", r.key, -7, v), r.found) << r.key;
        EXPECT_EQ(v, r.value) << r.key;
    }
    ini.Done();
}

TEST_F(IniTest, MissingFileReadsDefaultsAndCreatesNoFile) {
    TIniFile ini;
    ini.Init(path);
    std::string v;
    EXPECT_FALSE(ini.ReadString("S", "A", "d", v));
    EXPECT_EQ(v, "d");
    ini.Done();
    EXPECT_EQ(FolderListing(dir.Path()), "");
}

// `after` is the whole expected file, so blank lines and line ends are compared too.
struct WriteRow {
    const char* what;
    std::string before;  // "-" for no file
    std::string section, key, value, after;
};

// A new key goes after the last non-blank line of the first matching section, so blank lines
// before the next header stay below it. A replaced line takes the caller's spelling of the key
// (KEY=2), while the header keeps its own. A new section gets one blank line above it unless there
// is one already. Saving turns every line end into CR LF. Unlike ReadString, a write also finds a
// section whose header has text after the bracket.
TEST_F(IniTest, WriteStringCases) {
    for (const WriteRow& r : std::vector<WriteRow>{
             {"replace", "[S]\r\nkey=1\r\n", "s", "KEY", "2", "[S]\r\nKEY=2\r\n"},
             {"before next header", "[P]\r\nA=1\r\n\r\n\r\n[Q]\r\nB=2\r\n", "P", "C", "3",
              "[P]\r\nA=1\r\nC=3\r\n\r\n\r\n[Q]\r\nB=2\r\n"},
             {"first of two", "[P]\r\nA=1\r\n\r\n[P]\r\nB=2\r\n", "P", "B", "9",
              "[P]\r\nA=1\r\nB=9\r\n\r\n[P]\r\nB=2\r\n"},
             {"empty section", "[S]\r\n\r\n[T]\r\n", "S", "A", "1", "[S]\r\nA=1\r\n\r\n[T]\r\n"},
             {"end of file", "[S]\r\nA=1\r\n", "S", "B", "2", "[S]\r\nA=1\r\nB=2\r\n"},
             {"trailing blanks", "[S]\r\nA=1\r\n\r\n\r\n", "S", "B", "2",
              "[S]\r\nA=1\r\nB=2\r\n\r\n\r\n"},
             {"comments kept", "; c\r\n[S]\r\n\r\nA=1\r\n", "S", "B", "2",
              "; c\r\n[S]\r\n\r\nA=1\r\nB=2\r\n"},
             {"new section", "x=1\r\n", "S", "A", "1", "x=1\r\n\r\n[S]\r\nA=1\r\n"},
             {"new section after blank", "x=1\r\n\r\n", "S", "A", "1", "x=1\r\n\r\n[S]\r\nA=1\r\n"},
             {"new file", "-", "Zem-Editori", "Tabs", "8", "[Zem-Editori]\r\nTabs=8\r\n"},
             {"header with text", "[Print] ;printer\r\nA=1\r\n", "print", "A", "2",
              "[Print] ;printer\r\nA=2\r\n"},
             {"LF-only file", "[T]\nA=1\n", "S", "A", "2", "[T]\r\nA=1\r\n\r\n[S]\r\nA=2\r\n"},
             {"LF-only same section", "[S]\nA=1\nB=3\n", "S", "A", "2", "[S]\r\nA=2\r\nB=3\r\n"},
             {"LF-only new key", "[S]\nA=1\n\n[T]\n", "S", "B", "2",
              "[S]\r\nA=1\r\nB=2\r\n\r\n[T]\r\n"},
             {"same value rewrites", "[S]\rA=1", "S", "A", "1", "[S]\r\nA=1\r\n"},
             {"Ctrl+Z tail dropped", "[S]\r\nA=1\r\n\x1Ajunk", "S", "B", "2", "[S]\r\nA=1\r\nB=2\r\n"},
         }) {
        // The rows share one path, so the "new file" row would otherwise meet the file left by the
        // row before it.
        std::filesystem::remove(path);
        if (r.before != "-") {
            WriteBytes(path, r.before);
        }
        TIniFile ini;
        ini.Init(path);
        ini.WriteString(r.section, r.key, r.value);
        // Holds also for the row that writes the value already there: the store does not compare
        // before it marks itself changed.
        EXPECT_TRUE(ini.Modified) << r.what;
        ini.Done();
        EXPECT_FALSE(ini.Modified) << r.what;
        EXPECT_EQ(ReadBytes(path), r.after) << r.what;
    }
    EXPECT_EQ(FolderListing(dir.Path()), "ZemEdit32.ini|");
}

// The reads come before Done, so they show that a written value can be read back before it is
// saved.
TEST_F(IniTest, WrittenValuesReadBackAndIntegers) {
    TIniFile ini;
    ini.Init(path);
    ini.WriteInteger("Print", "Yla", -3);
    ini.WriteString("Print", "Nimi", "\xC4\xE4ni");
    int v = 0;
    std::string s;
    EXPECT_TRUE(ini.ReadInteger("PRINT", "yla", 0, v));
    EXPECT_EQ(v, -3);
    EXPECT_TRUE(ini.ReadString("print", "NIMI", "", s));
    EXPECT_EQ(s, "\xC4\xE4ni");
    ini.Done();
    EXPECT_EQ(ReadBytes(path), "[Print]\r\nYla=-3\r\nNimi=\xC4\xE4ni\r\n");
}

TEST_F(IniTest, SharedStoreAndDefaultPath) {
    EXPECT_TRUE(IniWriteString("Recent", "1", "a.txt", path));
    EXPECT_EQ(ReadBytes(path), "[Recent]\r\n1=a.txt\r\n");  // rewritten at once
    std::string v;
    EXPECT_TRUE(IniReadString("recent", "1", "", v, path));
    EXPECT_EQ(v, "a.txt");

    // A copy, because the default path is shared by the whole process and has to be put back for
    // the tests that run later.
    const std::string original = DefaultSettingsPath();
    EXPECT_TRUE(original.ends_with("/test_support.ini")) << original;
    SetDefaultSettingsPath(dir / "default.ini");
    // An empty path stands for the default settings path.
    EXPECT_TRUE(IniWriteString("S", "A", "1", ""));
    SetDefaultSettingsPath(original);
    EXPECT_EQ(ReadBytes(dir / "default.ini"), "[S]\r\nA=1\r\n");
}

// A save that cannot complete leaves the old file whole and the store still modified.
class IniSaveFailureTest : public IniTest {
protected:
    // The tests below change owners and mount a file system, which a normal user may not do.
    // Skipping in SetUp keeps the test body from running.
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root";
        }
    }
    const std::string old = "[S]\r\nA=1\r\n";
};

// Two ways to be refused: a folder without write permission around a writable file (0555 and
// 0644), then a writable folder around a read-only file (0755 and 0444). The second would let a
// new file be created and renamed over the old one, yet the save must still fail.
TEST_F(IniSaveFailureTest, UnwritableFolderOrFile) {
    for (const mode_t folderMode : {0555, 0755}) {
        // The mode is printed in decimal, so the folders are "m365" for 0555 and "m493" for 0755.
        const std::string sub = dir / ("m" + std::to_string(folderMode));
        mkdir(sub.c_str(), 0755);
        const std::string file = sub + "/s.ini";
        WriteBytes(file, old);
        chmod(file.c_str(), folderMode == 0555 ? 0644 : 0444);
        chown(file.c_str(), NobodyId, NobodyId);
        chown(sub.c_str(), NobodyId, NobodyId);
        chmod(sub.c_str(), folderMode);
        // The store lives in the child process, so its state has to come back as text. An EXPECT
        // that failed in there would not reach the parent's test result.
        const std::string report = RunAsNobody([&] {
            TIniFile ini;
            ini.Init(file);
            ini.WriteString("S", "A", "2");
            ini.Done();
            return std::string(ini.Modified ? "modified" : "saved");
        });
        EXPECT_EQ(report, "modified") << folderMode;
        EXPECT_EQ(ReadBytes(file), old) << folderMode;
        EXPECT_EQ(FolderListing(sub), "s.ini|") << folderMode;
    }
}

TEST_F(IniSaveFailureTest, FullDiskLeavesTheOldFileWhole) {
    const std::string mnt = dir / "small";
    mkdir(mnt.c_str(), 0755);
    if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    WriteBytes(mnt + "/s.ini", old);
    TIniFile ini;
    ini.Init(mnt + "/s.ini");
    // 64 KiB into a file system of 16 KiB: the new content cannot fit, whatever the old file takes
    // up.
    ini.WriteString("S", "Big", std::string(64 * 1024, 'x'));
    EXPECT_FALSE(ini.Done());  // reported to the command, not swallowed
    EXPECT_EQ(ini.SaveError, mnt + "/s.ini: Levy on täynnä");
    EXPECT_TRUE(ini.Modified);
    std::string error;
    // The same failure through the free function, which hands the message back in `error`.
    EXPECT_FALSE(IniWriteString("S", "Big", std::string(64 * 1024, 'x'), mnt + "/s.ini", &error));
    EXPECT_EQ(error, mnt + "/s.ini: Levy on täynnä");
    EXPECT_EQ(ReadBytes(mnt + "/s.ini"), old);
    EXPECT_EQ(FolderListing(mnt), "s.ini|");
    // Must come before `dir` is destroyed, since a mount point cannot be removed. The checks above
    // are EXPECT and not ASSERT, so a failed one still gets here.
    umount(mnt.c_str());
}

}  // namespace
