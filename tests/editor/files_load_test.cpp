// Loading fills the memo once: the lines it shows are the file's lines, converted or not.
#include "ZemFileText.h"
#include "files_testing.h"

using namespace zem;
using FilesLoad = FilesFixture;

TEST_F(FilesLoad, AcceptedAndDeclinedFormsShowTheFileLines) {
    struct Case {
        std::string bytes;
        int answer;
        std::vector<std::string> lines;
        bool modified;
    } cases[] = {
        {"a\x84\r\nb\rc\n", IDOK, {"a\xE4", "b", "c", ""}, true},
        {"a\x84\r\nb\rc\n", IDCANCEL, {"a\x84", "b", "c", ""}, false},
        {"x\x94y", IDOK, {"x\xF6y"}, true},
        {"plain\r\n\r\n", 0, {"plain", "", ""}, false},  // no form: no question
    };
    for (const Case& c : cases) {
        const std::string path = Path("load.txt");
        WriteBytes(path, c.bytes);
        if (c.answer) prompts.Box(c.answer);
        form->OpenFile(path);
        EXPECT_EQ(form->Memo->Lines(), c.lines) << c.bytes;
        EXPECT_EQ(form->Memo->Modified(), c.modified) << c.bytes;
        EXPECT_EQ(form->mnDosMerkit->isChecked(), c.modified) << c.bytes;
        form->Memo->SetModified(false);  // the next case opens into a new tab without a question
    }
}

// The loader reads a 64 KiB head for the form question, then 4 MiB pieces: a form found on the
// tenth non-empty line beyond the head piece is still seen, and a CR LF straddling a fill piece
// stays one break, whether the form is accepted (converted lines) or declined (bytes as they are).
// Saving writes each file back byte for byte.
TEST_F(FilesLoad, BigFilesAcrossTheReadPieces) {
    const std::string nine = "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\n";
    std::string late = nine;
    for (int i = 0; i < 40000; ++i) late += "\r\n";
    late += "j\x84\r\n";
    const std::size_t straddle = (std::size_t(1) << 16) + (std::size_t(4) << 20) - 1;  // offset of the CR
    const std::string head = "\x84\r\n" + nine;
    const std::string filler(straddle - head.size(), 'x');
    const std::string split = head + filler + "\r\nz\x94\r\n";
    struct Case {
        std::string bytes;
        int answer;
        std::vector<std::string> tail;  // the last lines shown
    } cases[] = {
        {late, IDOK, {"j\xE4", ""}},
        {split, IDOK, {filler, "z\xF6", ""}},
        {split, IDCANCEL, {filler, "z\x94", ""}},
    };
    for (const Case& c : cases) {
        const std::string path = Path("big.txt");
        WriteBytes(path, c.bytes);
        prompts.Box(IDYES);  // the large-file question
        prompts.Box(c.answer);
        form->OpenFile(path);
        const std::vector<std::string> lines = form->Memo->Lines();
        ASSERT_GE(lines.size(), c.tail.size());
        EXPECT_EQ(std::vector<std::string>(lines.end() - c.tail.size(), lines.end()), c.tail) << c.bytes.size();
        EXPECT_EQ(form->mnDosMerkit->isChecked(), c.answer == IDOK);
        form->SaveFile(path);
        EXPECT_TRUE(ReadBytes(path) == c.bytes) << c.bytes.size();  // the DOS form written back
        form->Memo->SetModified(false);
    }
}

TEST(HeadFileLines, StopsAtTheTenthNonEmptyLine) {
    std::string bytes;
    for (int i = 1; i <= 12; ++i) bytes += "line\r\n" + std::string(i % 3 == 0 ? "\n" : "");
    const auto head = HeadFileLines(bytes, 10);
    int nonEmpty = 0;
    for (const auto& l : head) nonEmpty += !l.empty();
    EXPECT_EQ(nonEmpty, 10);
    EXPECT_EQ(head.back(), "line");
    EXPECT_EQ(head.size(), 13u);  // three empty lines in between
    EXPECT_EQ(HeadFileLines("a\rb", 10), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(HeadFileLines("", 10).empty());
}
