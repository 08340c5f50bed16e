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
