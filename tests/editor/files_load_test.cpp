// Loading fills the memo once: the lines it shows are the file's lines, converted or not.
#include "ZemFileText.h"
#include "files_testing.h"

#include <functional>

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
        const std::string path = Path(("load" + std::to_string(&c - cases) + ".txt").c_str());  // each a tab of its own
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
        const std::string path = Path(("big" + std::to_string(&c - cases) + ".txt").c_str());  // each a tab of its own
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

// The text is in the window, as the file has it, before the form question is asked over it;
// accepting converts it in place.
TEST_F(FilesLoad, TheFileIsShownBeforeTheFormQuestion) {
    struct WatchingPrompts : platform::TScriptedPrompts {
        std::function<void()> onBox;
        int MessageBox(std::string_view caption, std::string_view text, int flags) override {
            if (onBox) onBox();
            return TScriptedPrompts::MessageBox(caption, text, flags);
        }
    } watching;
    const std::string path = Path("shown.txt");
    WriteBytes(path, "Hyv\x84\x84 y\x94t\x84\r\n<b>\r\n");
    std::string shown, title;
    bool visible = false;
    watching.onBox = [&] {
        shown = form->Memo->Text();
        visible = form->Memo->isVisible();
        title = form->Caption();
    };
    watching.Box(IDOK);
    platform::SetPrompts(&watching);
    form->OpenFile(path);
    platform::SetPrompts(&prompts);
    EXPECT_TRUE(watching.answers.empty());
    EXPECT_EQ(shown, "Hyv\x84\x84 y\x94t\x84\r\n<b>\r\n");
    EXPECT_TRUE(visible);
    EXPECT_EQ(title, "shown.txt - Zem-Editori");
    EXPECT_EQ(form->Memo->Text(), "Hyv\xE4\xE4 y\xF6t\xE4\r\n<b>\r\n");
    EXPECT_TRUE(form->Memo->Modified());
}
