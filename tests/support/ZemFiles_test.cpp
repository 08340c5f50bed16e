/*
 * Checks the file helpers: splitting and expanding paths, finding and comparing files, time
 * stamps, sizes, environment values, the program's folder, error texts and the read-only test. The
 * path functions take a style argument, so Windows and POSIX rules are both tested as plain string
 * work in one run. The tests on disk start from a fixture that fills a new temporary folder for
 * each test. Most cases are table rows, and the failure message names the input of the row.
 */
#include "TempFolder.h"
#include "ZemFilW32.h"
#include "ZemFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <ctime>
#include <string>
#include <utime.h>
#include <vector>

using namespace zem;
using namespace zem::testing;

namespace {

struct NameRow {
    PathStyle style;
    std::string path, dir, base, ext;
};

// The folder part keeps its separator, doubled separators before the name become one, and a bare
// name gets "./" or ".\". The extension starts at the last dot of the name, so "kirje.vanha.txt"
// splits into "kirje.vanha" and ".txt", while the dot in "my.dir" does not count. A name such as
// ".profile" is all extension with an empty base.
TEST(ZemFiles, NameParts) {
    const auto W = PathStyle::Windows, P = PathStyle::Posix;
    for (const NameRow& r : std::vector<NameRow>{
             {W, "C:\\Data\\kirje.txt", "C:\\Data\\", "kirje", ".txt"},
             {W, "kirje.txt", ".\\", "kirje", ".txt"},
             {W, "C:\\Data\\\\kirje.txt", "C:\\Data\\", "kirje", ".txt"},
             {W, "C:\\Data\\kirje.vanha.txt", "C:\\Data\\", "kirje.vanha", ".txt"},
             {W, "C:\\my.dir\\README", "C:\\my.dir\\", "README", ""},
             {W, "\\\\x", "\\", "x", ""},
             {P, "/data/kirje.txt", "/data/", "kirje", ".txt"},
             {P, "kirje.txt", "./", "kirje", ".txt"},
             {P, "/data//kirje.txt", "/data/", "kirje", ".txt"},
             {P, "/my.dir/README", "/my.dir/", "README", ""},
             {P, "/data/.profile", "/data/", "", ".profile"},
             {P, "C:\\Data\\kirje.txt", "./", "C:\\Data\\kirje", ".txt"},  // "\" is a plain byte here
             {P, "", "./", "", ""},
         }) {
        EXPECT_EQ(ExtractDir(r.path, r.style), r.dir) << r.path;
        EXPECT_EQ(ExtractBaseName(r.path, r.style), r.base) << r.path;
        EXPECT_EQ(ExtractExt(r.path, r.style), r.ext) << r.path;
    }
}

// `current` is passed in, so the expected result does not depend on where the tests are run.
struct ExpandRow {
    PathStyle style;
    std::string path, current, expanded;
};

// A leading "." is dropped but ".." stays in the result, as in "/work/../a.txt". A Windows path
// that starts with a separator takes just the drive of the current folder: "\Data\a.txt" in
// "C:\Work\Sub" gives "C:\Data\a.txt". No separator is doubled when the current folder ends with
// one, as "C:\" and "/work/" do.
TEST(ZemFiles, ExpandPath) {
    const auto W = PathStyle::Windows, P = PathStyle::Posix;
    for (const ExpandRow& r : std::vector<ExpandRow>{
             {W, "kirje.txt", "C:\\Work", "C:\\Work\\kirje.txt"},
             {W, "kirje.txt", "C:\\", "C:\\kirje.txt"},
             {W, "\\Data\\a.txt", "C:\\Work\\Sub", "C:\\Data\\a.txt"},
             {W, "D:\\x\\a.txt", "C:\\Work", "D:\\x\\a.txt"},
             {W, "sub\\a.txt", "C:\\Work", "C:\\Work\\sub\\a.txt"},
             {W, "..\\a.txt", "C:\\", "C:\\..\\a.txt"},
             {W, ".\\a.txt", "C:\\", "C:\\a.txt"},
             {W, "\\\\srv\\a.txt", "C:\\Work", "C:\\srv\\a.txt"},
             {P, "kirje.txt", "/work", "/work/kirje.txt"},
             {P, "kirje.txt", "/", "/kirje.txt"},
             {P, "/data/a.txt", "/work", "/data/a.txt"},
             {P, "sub/a.txt", "/work/", "/work/sub/a.txt"},
             {P, "../a.txt", "/work", "/work/../a.txt"},
             {P, "./a.txt", "/", "/a.txt"},
         }) {
        EXPECT_EQ(ExpandPathFrom(r.path, r.current, r.style), r.expanded) << r.path << " in " << r.current;
    }
    // Without a style or folder argument the process's current folder and the system's own
    // separator apply. ExpandDir gives the folder part, with its separator at the end.
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(ExpandPath("a.txt"), here + "/a.txt");
    EXPECT_EQ(ExpandDir("sub/a.txt"), here + "/sub/");
}

// One file with three bytes, one empty file and one empty folder; the size, pattern and stamp
// tests count on exactly these.
class ZemFilesOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(dir / "a.txt", "abc");
        WriteBytes(dir / "b.log", "");
        std::filesystem::create_directory(dir / "sub");
    }
    TempFolder dir;
};

// FileFound and DirFound accept a pattern in the last part of the path, each for its own kind:
// "s*" finds the folder "sub" but no file. FileExists takes the name literally, so "*.txt" fails
// there, while "x*.txt" passes because a file has that very name. A separator at the end makes all
// three fail, even for a folder that is there.
TEST_F(ZemFilesOnDisk, FileFoundDirFoundAndFileExists) {
    WriteBytes(dir / "x*.txt", "");  // a name with a literal star
    struct Row { std::string name; bool file, folder, exact; };
    for (const Row& r : std::vector<Row>{{dir / "a.txt", true, false, true},
                                         {dir / "sub", false, true, false},
                                         {dir / "sub/", false, false, false},
                                         {dir / "a.txt/", false, false, false},
                                         {dir / "missing", false, false, false},
                                         {dir / "*.txt", true, false, false},
                                         {dir / "?.log", true, false, false},
                                         {dir / "*.zip", false, false, false},
                                         {dir / "s*", false, true, false},
                                         {dir / "s*/x", false, false, false},
                                         {dir / "x*.txt", true, false, true},
                                         {"", false, false, false}}) {
        EXPECT_EQ(FileFound(r.name), r.file) << r.name;
        EXPECT_EQ(DirFound(r.name), r.folder) << r.name;
        EXPECT_EQ(FileExists(r.name), r.exact) << r.name;
    }
}

// Two equal paths count as the same even when nothing is there to look up, but a missing file
// never equals an existing one.
TEST_F(ZemFilesOnDisk, SameFileByDeviceAndInode) {
    std::filesystem::create_symlink(dir / "a.txt", dir / "link.txt");
    std::filesystem::create_hard_link(dir / "a.txt", dir / "hard.txt");
    // The same bytes as a.txt in a file of its own, which shows that content plays no part.
    WriteBytes(dir / "copy.txt", "abc");
    struct Row { std::string a, b; bool same; };
    for (const Row& r : std::vector<Row>{{dir / "a.txt", dir / "a.txt", true},
                                         {dir / "a.txt", dir / "sub/../a.txt", true},
                                         {dir / "a.txt", dir / "link.txt", true},
                                         {dir / "a.txt", dir / "hard.txt", true},
                                         {dir / "a.txt", dir / "copy.txt", false},
                                         {dir / "a.txt", dir / "b.log", false},
                                         {dir / "missing", dir / "missing", true},
                                         {dir / "missing", dir / "a.txt", false}}) {
        EXPECT_EQ(SameFile(r.a, r.b), r.same) << r.a << " " << r.b;
        // The answer must not depend on the order of the arguments.
        EXPECT_EQ(SameFile(r.b, r.a), r.same) << r.b << " " << r.a;
    }
}

// Builds the time in the machine's own time zone, so the expected stamps hold wherever the tests
// run.
std::time_t LocalTime(int y, int mo, int d, int h, int mi, int s) {
    // tm counts years from 1900 and months from 0: February 2025 is 125 and 1.
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    // -1 lets mktime work out whether summer time applies on that date.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Odd seconds go down to the even one, 31 to 30, while 58 stays. A time before 1980 is raised to
// the first moment of 1980. The 1970 row uses 2 January because midnight on the 1st is a negative
// time east of Greenwich.
TEST_F(ZemFilesOnDisk, FileStampAtTwoSecondResolution) {
    struct Row { std::time_t time; std::string stamp; };
    for (const Row& r : std::vector<Row>{{LocalTime(2025, 2, 22, 10, 15, 31), "20250222T101530"},
                                         {LocalTime(2024, 2, 29, 23, 59, 58), "20240229T235958"},
                                         {LocalTime(1970, 1, 2, 0, 0, 0), "19800101T000000"}}) {
        const utimbuf times{r.time, r.time};
        // ASSERT, since the stamp would mean nothing if the time had not been set.
        ASSERT_EQ(utime((dir / "a.txt").c_str(), &times), 0);
        EXPECT_EQ(FileStamp(dir / "a.txt"), r.stamp);
    }
    // A missing file and a folder share one stamp, which differs from that of a file older than
    // 1980.
    EXPECT_EQ(FileStamp(dir / "missing"), "198001-29220T000000");
    EXPECT_EQ(FileStamp(dir / "sub"), "198001-29220T000000");
}

// A missing file and a folder give 0 just as an empty file does, so the size alone cannot tell
// them apart.
TEST_F(ZemFilesOnDisk, FileSizeOf) {
    EXPECT_EQ(FileSizeOf(dir / "a.txt"), 3);
    EXPECT_EQ(FileSizeOf(dir / "b.log"), 0);
    EXPECT_EQ(FileSizeOf(dir / "missing"), 0);
    EXPECT_EQ(FileSizeOf(dir / "sub"), 0);
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to test as another user";
    }
    chmod((dir / "a.txt").c_str(), 0444);  // read-only for everyone but root
    const std::string path = dir / "a.txt";
    // Getting the size must not need the right to write. Root passes permission checks regardless,
    // so this has to run as another user.
    EXPECT_EQ(RunAsNobody([&] { return std::to_string(FileSizeOf(path)); }), "3");
}

// The bytes come back unchanged, and an unset variable looks like an empty one. The name with "=x"
// must not match, although the environment stores entries as NAME=value.
TEST(ZemFiles, EnvironmentValue) {
    setenv("ZEM_TEST_VALUE", "arvo \xC3\xA4", 1);
    unsetenv("ZEM_TEST_UNSET");
    EXPECT_EQ(EnvironmentValue("ZEM_TEST_VALUE"), "arvo \xC3\xA4");
    EXPECT_EQ(EnvironmentValue("ZEM_TEST_UNSET"), "");
    EXPECT_EQ(EnvironmentValue(""), "");
    EXPECT_EQ(EnvironmentValue("ZEM_TEST_VALUE=x"), "");
}

// An existing folder is returned exactly as given, without a separator added. The fallback comes
// from ExtractDir and so ends with one.
TEST(ZemFiles, ProgramDirOr) {
    TempFolder dir;
    const std::string programDir = ExtractDir(ProgramPath());
    // Ties the test to the name of its executable; renaming the test program breaks this line.
    EXPECT_EQ(ExtractBaseName(ProgramPath()), "test_support");
    EXPECT_EQ(ProgramDirOr(dir.Path()), dir.Path());
    EXPECT_EQ(ProgramDirOr(""), programDir);
    EXPECT_EQ(ProgramDirOr(dir / "missing"), programDir);
    EXPECT_EQ(ProgramDirOr(dir.Path() + "/"), programDir);  // a trailing separator is not a folder
}

}  // namespace

// Several codes share a text: a used-up quota (EDQUOT) reads like a full disk (ENOSPC). EIO stands
// for the codes without a Finnish text, and its expected value is asked from strerror at run time
// instead of being written out.
TEST(FileErrorText, FinnishForTheErrorsUsersMeetSystemTextForTheRest) {
    const std::pair<int, const char*> rows[] = {
        {EACCES, "Ei käyttöoikeutta"},      {EPERM, "Ei käyttöoikeutta"},
        {ENOSPC, "Levy on täynnä"},         {EDQUOT, "Levy on täynnä"},
        {EROFS, "Tiedostojärjestelmään ei voi kirjoittaa (vain luku)"},
        {ENOENT, "Tiedostoa tai kansiota ei löydy"}, {EISDIR, "Kohde on kansio"},
        {EFBIG, "Tiedosto on liian suuri"}, {ENXIO, "Laite ei ole valmis"},
        {ENODEV, "Laite ei ole valmis"},    {EIO, std::strerror(EIO)},
    };
    for (const auto& [err, text] : rows) EXPECT_EQ(FileErrorText(err), text) << err;
}

// Follows one path through three states: missing, writable, and without any write bit. The last
// must be reported for root too, so asking whether the current user may write is not enough; the
// mode bits count as well.
TEST(IsReadOnlyFile, NoWriteBitOrNoRightToWrite) {
    TempFolder dir;
    const std::string path = dir / "a.txt";
    EXPECT_FALSE(IsReadOnlyFile(path));  // missing
    WriteBytes(path, "x");
    EXPECT_FALSE(IsReadOnlyFile(path));
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_TRUE(IsReadOnlyFile(path));  // even for root, as a read-only attribute would be
}
