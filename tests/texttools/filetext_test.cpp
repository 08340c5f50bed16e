/*
 * Checks the rules between a file's bytes and the edited text, and the small settings kept around
 * them. Bytes are split into lines, the character form is detected from the first lines or chosen
 * from the name when saving, and the editor's own RTF frame is recognised. Further tests cover the
 * recent list, colour and font keys, when and where a backup is written, and noticing that a file
 * has changed or gone. They are mostly tables of inputs and exact results; only the backup path
 * test changes state outside itself, the environment, and puts it back.
 */
#include "ZemFileText.h"
#include "ZemRunRecord.h"

#include <gtest/gtest.h>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <vector>

using namespace zem;
using Lines = std::vector<std::string>;

TEST(FileText, SplitFileLinesEndsLinesAtEveryBreak) {
    struct Case { std::string bytes; Lines lines; };
    // A break ends a line and does not open a new one, so "a\r\n" is one line and empty input is
    // none. CR LF counts as one break: "\n\r\r\n" is LF, CR, CR LF and gives three empty lines.
    // The sample with a zero byte passes its length, since a plain literal would stop at that
    // byte.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\n", {"a", "b", "c"}},
        {"\n\r\r\n", {"", "", ""}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR are two breaks
        {"a\r\r\nb", {"a", "", "b"}},
        {std::string("x\0y\r\n", 5), {std::string("x\0y", 3)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitFileLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

TEST(FileText, SplitFileLinesKeepsAVeryLongLine) {
    const std::string longLine(5'000'000, 'x');
    EXPECT_EQ(SplitFileLines(longLine + "\r\n"), Lines{longLine});
}

TEST(FileText, DropTrailingBreakLine) {
    struct Case { Lines edited, file; };
    // In the edited text a last empty line stands for the file's final break. Just one is dropped:
    // {"a", "", ""} becomes {"a", ""}, and an empty list stays empty.
    const Case cases[] = {
        {{""}, {}}, {{"", ""}, {""}}, {{"a"}, {"a"}}, {{"a", ""}, {"a"}}, {{"a", "", ""}, {"a", ""}}, {{}, {}},
    };
    // A copy, because the function changes the list and the table is const.
    for (auto c : cases) {
        DropTrailingBreakLine(c.edited);
        EXPECT_EQ(c.edited, c.file);
    }
}

TEST(FileText, AnsiToUtf8MapsEveryByte) {
    EXPECT_EQ(AnsiToUtf8("a\xE4\xF6"), "aäö");
    // Windows-1252 has no character at 0x81, so it becomes U+0081, the bytes C2 81.
    EXPECT_EQ(AnsiToUtf8("\x80\x94\x81"), "€”\xC2\x81");
    EXPECT_EQ(AnsiToUtf8("\xFF"), "ÿ");
}

TEST(FileText, DetectCharForm) {
    struct Case { Lines lines; CharForm form; std::string sample; };
    // Kept apart from the text after it, because "\x94cdef" would be read as one long hex escape.
    const std::string dosO = "\x94";
    // The first line that shows a form decides, so UTF-8 in line one wins over "<p>" in line two.
    // Only the first ten non-empty lines count: in the first numbered row \x84 is the eleventh and
    // is not seen, in the second it is the tenth and gives DOS. The sample shows the start of the
    // deciding line as Windows-1252, which is why DOS \x84 appears as a low quotation mark.
    const Case cases[] = {
        {{"plain", "also plain", "Hyv\x84\x84 p\x84iv\x84\x84 kaikille"}, CharForm::Dos,
         "\nLöytyi: \"Hyv„„ p„iv\""},
        {{"ab" + dosO + "cdefghijkl"}, CharForm::Dos, "\nLöytyi: \"ab”cdefghi\""},
        {{"<html>ja sitten \xC3\xA4"}, CharForm::Html, "\nLöytyi: \"<html>ja s\""},
        {{"text \xC3\xA4", "<p>"}, CharForm::Utf, "\nLöytyi: \"text Ã¤\""},
        {{"\xE2\x80\x9C"}, CharForm::Utf, "\nLöytyi: \"â€œ\""},
        {{"{\\rtf1\\ansi", "\x84"}, CharForm::Rtf, "\nLöytyi: \"{\\rtf1\\ansi\""},
        {{"1", "", "2", "3", "4", "5", "6", "7", "8", "9", "", "10", "\x84"}, CharForm::None, ""},
        {{"1", "2", "3", "4", "5", "", "", "", "", "", "", "6", "7", "8", "9", "\x84"},
         CharForm::Dos, "\nLöytyi: \"„\""},
        {{" <p> not at the start"}, CharForm::None, ""},
        {{}, CharForm::None, ""},
    };
    for (const auto& c : cases) {
        const CharFormFinding f = DetectCharFormIn(c.lines);
        EXPECT_EQ(f.form, c.form) << testing::PrintToString(c.lines);
        EXPECT_EQ(f.sample, c.sample) << testing::PrintToString(c.lines);
    }
}

// Only the exact frame this editor writes is left out when an RTF text is read.
TEST(FileText, OwnRtfBodyNeedsTheWholeFrame) {
    const Lines& h = RtfHeaderLines();
    // Puts a body and a tail after the three header lines, so a body starts at index 3.
    auto framed = [&](Lines body, Lines tail) {
        Lines lines = h;
        lines.insert(lines.end(), body.begin(), body.end());
        lines.insert(lines.end(), tail.begin(), tail.end());
        return lines;
    };
    // The body is a half-open range of line indexes: two body lines give {3, 5}, and an empty body
    // gives {3, 3}, which is not the same as no frame at all.
    struct Case { const char* what; Lines lines; std::optional<std::pair<int, int>> body; };
    const Case cases[] = {
        {"body and the final break", framed({"a\\par ", "b\\par "}, {"}", ""}), std::pair{3, 5}},
        {"no final break", framed({"a\\par "}, {"}"}), std::pair{3, 4}},
        {"empty body", framed({}, {"}", ""}), std::pair{3, 3}},
        {"header alone", h, std::nullopt},
        {"two empty lines after the closing", framed({"a\\par "}, {"}", "", ""}), std::nullopt},
        {"text after the closing", framed({"a\\par "}, {"}", "x"}), std::nullopt},
        {"closing with a blank", framed({"a\\par "}, {"} ", ""}), std::nullopt},
        {"another program's header", {"{\\rtf1\\ansi", "a\\par ", "}", ""}, std::nullopt},
        {"a header line changed", {h[0], h[1], "{\\*\\generator Other;}", "a\\par ", "}"}, std::nullopt},
        {"header lines in another order", {h[1], h[0], h[2], "}"}, std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto body = OwnRtfBody(int(c.lines.size()), [&](int i) { return c.lines[std::size_t(i)]; });
        // Ends the test on a mismatch, so that c.body is read below only when it holds a value.
        ASSERT_EQ(body.has_value(), c.body.has_value()) << c.what;
        if (body) {
            EXPECT_EQ(body->first, c.body->first) << c.what;
            EXPECT_EQ(body->end, c.body->second) << c.what;
        }
    }
}

TEST(FileText, FormNamesAndSaveConverter) {
    EXPECT_EQ(CharFormOfName("utf"), CharForm::Utf);
    EXPECT_EQ(CharFormOfName("Html"), CharForm::Html);
    EXPECT_EQ(CharFormOfName("RTF"), CharForm::Rtf);
    // An unknown name falls back to DOS.
    EXPECT_EQ(CharFormOfName("anything"), CharForm::Dos);

    struct Case { std::string name; bool dos, html, utf; CharForm form; };
    // An .rtf ending, in either case, wins over the switches, and among those DOS comes before
    // HTML and HTML before UTF. Only the end of the whole name counts, so "/a.rtf/x" and "x.rtfx"
    // are not RTF.
    const Case cases[] = {
        {"/a/kirje.RTF", true, false, false, CharForm::Rtf},
        {"/a/x.txt", true, true, false, CharForm::Dos},
        {"/a/x.txt", false, true, true, CharForm::Html},
        {"/a/x.txt", false, false, true, CharForm::Utf},
        {"/a/x.txt", false, false, false, CharForm::None},
        {"/a.rtf/x", false, false, false, CharForm::None},
        {"/a/x.rtfx", false, false, false, CharForm::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveCharForm(c.name, c.dos, c.html, c.utf), c.form) << c.name;
}

TEST(FileText, RecentListPutsNameOnTopOnce) {
    Lines recent;
    for (const char* name : {"/a/one.txt", "/a/two.txt", "/a/ONE.TXT", "/a/three.txt", "/a/two.txt"})
        AddRecentName(recent, name);
    // Names are compared without regard to case and the newest spelling stays: "/a/ONE.TXT"
    // replaces "/a/one.txt", and the second "/a/two.txt" moves that name to the top.
    EXPECT_EQ(recent, (Lines{"/a/two.txt", "/a/three.txt", "/a/ONE.TXT"}));
}

TEST(FileText, ColourKeys) {
    struct Case { int r, g, b; std::string key; };
    // The key is written blue, green, red: 0x12, 0x34, 0x56 becomes "563412".
    const Case cases[] = {
        {255, 0, 0, "0000FF"}, {0, 0, 255, "FF0000"}, {255, 255, 128, "80FFFF"},
        {0, 0, 0, "000000"}, {255, 255, 255, "FFFFFF"}, {0x12, 0x34, 0x56, "563412"},
    };
    for (const auto& c : cases) {
        const int color = ColorFromRgb(c.r, c.g, c.b);
        EXPECT_EQ(ColorToKey(color), c.key);
        EXPECT_EQ(ColorFromKey(c.key), color);
        int r, g, b;
        ColorToRgb(color, r, g, b);
        EXPECT_EQ((std::array{r, g, b}), (std::array{c.r, c.g, c.b}));
    }
    struct Read { std::string key; int color; };
    // A character that is no hex digit counts as 0, so "F0x0" reads as F000; short keys are filled
    // from the right, and an empty one is 0.
    const Read reads[] = {{"0", 0}, {"", 0}, {"ff", 0xFF}, {"F0x0", 0xF000}, {"80ffff", 0x80FFFF}};
    for (const auto& r : reads)
        EXPECT_EQ(ColorFromKey(r.key), r.color) << r.key;
}

TEST(FileText, FontKeys) {
    EXPECT_EQ(FontToKey("Courier New", 11), "Courier New,11");
    struct Case { std::string key, name; int size; };
    const Case cases[] = {
        {"Courier New,11", "Courier New", 11}, {"Arial", "Arial", 0}, {",12", "", 12},
        {"Arial,x", "Arial", 0}, {"", "", 0},
    };
    for (const auto& c : cases) {
        // Starting values that no row expects show that both outputs are set even for an empty
        // key.
        std::string name = "unchanged";
        int size = -1;
        FontFromKey(c.key, name, size);
        EXPECT_EQ(name, c.name) << c.key;
        EXPECT_EQ(size, c.size) << c.key;
    }
}

TEST(FileText, BackupTickRule) {
    struct Case { int minutes; int dueAt; };  // dueAt 0: never due
    // One minute is ten ticks of 6000, two minutes twenty. Zero and negative minutes switch the
    // backup off, and 300,000,000 minutes must not come due early through an overflow of the int
    // range.
    const Case cases[] = {{1, 10}, {2, 20}, {0, 0}, {-1, 0}, {300'000'000, 0}};
    for (const auto& c : cases) {
        // The count lives with the caller and is carried from one call to the next.
        int ticks = 0, firstDue = 0;
        for (int i = 1; i <= 30 && firstDue == 0; ++i)
            if (BackupTickDue(ticks, c.minutes, true, 6000))
                firstDue = i;
        EXPECT_EQ(firstDue, c.dueAt) << c.minutes;
    }
    int ticks = 5;
    EXPECT_FALSE(BackupTickDue(ticks, 1, false, 6000));  // unmodified: paused, not reset
    EXPECT_EQ(ticks, 5);
}

// The backup lives in the backup folder: never in TMPDIR or XDG_RUNTIME_DIR, which are emptied at
// logout and power-off, exactly when the backup is needed.
TEST(FileText, BackupPathFollowsTheEnvironment) {
    // The environment belongs to the whole process, so the old values are kept and restored for
    // the tests that follow.
    const char* names[] = {"TMP", "TMPDIR", "XDG_RUNTIME_DIR", "XDG_STATE_HOME"};
    std::vector<std::optional<std::string>> saved;
    // An optional keeps "not set" apart from "set but empty", and the value is copied because
    // later setenv calls may invalidate the pointer.
    for (const char* name : names)
        saved.push_back(std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
    char own[] = "/tmp/zemtmp.XXXXXX";
    // Stops before any variable has been changed, so leaving here has nothing to restore.
    ASSERT_NE(mkdtemp(own), nullptr);  // 0700: only this user writes there
    const std::string state = std::string(own) + "/state", name = "~ZemEdit-" + InstanceId() + ".txt";
    struct Case { const char* tmp; const char* tmpdir; const char* runtime; std::string path; };
    // TMP, when set, is used directly; otherwise the path goes to ZemEdit under XDG_STATE_HOME,
    // whatever TMPDIR and XDG_RUNTIME_DIR say.
    const Case cases[] = {
        {own, "/y", "/run/user/7", std::string(own) + "/" + name},
        {nullptr, "/y", "/run/user/7", state + "/ZemEdit/" + name},
        {nullptr, nullptr, "/run/user/7", state + "/ZemEdit/" + name},
    };
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    for (const auto& c : cases) {
        c.tmp ? setenv("TMP", c.tmp, 1) : unsetenv("TMP");
        c.tmpdir ? setenv("TMPDIR", c.tmpdir, 1) : unsetenv("TMPDIR");
        c.runtime ? setenv("XDG_RUNTIME_DIR", c.runtime, 1) : unsetenv("XDG_RUNTIME_DIR");
        // EXPECT and not ASSERT: a failure must still reach the restoring loop below.
        EXPECT_EQ(BackupFilePath(), c.path);
    }
    for (std::size_t i = 0; i < saved.size(); ++i)
        saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
    std::filesystem::remove_all(own);
}

TEST(FileText, WatchFile) {
    struct Case { std::string name; bool exists; std::string recorded, now; FileWatch result; };
    // Stamps have the form in which text order is time order, and only a later one counts as a
    // change: 10:15:32 against a recorded 10:15:30 is Changed, while an older file is Nothing.
    // With no recorded stamp there is nothing to compare, so neither a missing nor an existing
    // file is reported.
    const Case cases[] = {
        {"", false, "", "", FileWatch::Nothing},
        {"/a/x", false, "20250222T101530", "", FileWatch::Missing},
        {"/a/x", false, "", "", FileWatch::Nothing},  // named but never written: nothing has gone
        {"/a/x", true, "20250222T101530", "20250222T101532", FileWatch::Changed},
        {"/a/x", true, "20250222T101530", "20250222T101530", FileWatch::Nothing},
        {"/a/x", true, "20250222T101530", "20240101T000000", FileWatch::Nothing},
        {"/a/x", true, "", "20250222T101530", FileWatch::Nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WatchFile(c.name, c.exists, c.recorded, c.now), c.result) << c.recorded;
}
