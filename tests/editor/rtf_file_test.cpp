// RTF files through the window: a file of our own opens as its text alone and saves back to the
// same bytes; an RTF text framed any other way keeps its frame as text.
#include "files_testing.h"

#include "ZemFileText.h"

using namespace zem;
using RtfFile = FilesFixture;

namespace {
std::string OwnRtf(const std::string& body) {
    std::string bytes;
    for (const std::string& line : RtfHeaderLines()) bytes += line + "\r\n";
    return bytes + body + "}\r\n";
}
}  // namespace

TEST_F(RtfFile, OwnFileOpensWithoutItsFrameAndSavesBackUnchanged) {
    struct Case { const char* what; std::string body, text; };
    const Case cases[] = {
        {"letters, an empty line, a tab and the RTF specials",
         "Hyv\\'E4\\'E4 y\\'F6t\\'E4\\par \r\n\\par \r\na\\tab b \\'7Bx\\'7D \\'5C\\par \r\n",
         "Hyv\xE4\xE4 y\xF6t\xE4\r\n\r\na\tb {x} \\\r\n"},
        {"empty document", "", ""},
        {"a body line that is a closing brace of its own", "\\'7D\\par \r\n", "}\r\n"},
    };
    for (const Case& c : cases) {
        const std::string path = Path("kirje.rtf");
        const std::string file = OwnRtf(c.body);
        WriteBytes(path, file);
        form->OpenFile(path);  // RTF is read without a question
        EXPECT_EQ(form->Memo->Text(), c.text) << c.what;
        for (int round = 0; round < 2; ++round) {  // no layer is added, however often it goes
            prompts.Box(IDOK);
            form->SaveFile(path);
            EXPECT_EQ(ReadBytes(path), file) << c.what;
            form->ReloadFile();
            form->DetectCharForm(true);
            EXPECT_EQ(form->Memo->Text(), c.text) << c.what;
        }
        prompts.Box(IDOK);  // the reading counts as an edit
        form->SuljeMnClick();
    }
}

TEST_F(RtfFile, AnyOtherFrameStaysInTheText) {
    const std::string header = RtfHeaderLines()[0] + "\r\n" + RtfHeaderLines()[1] + "\r\n" + RtfHeaderLines()[2] + "\r\n";
    struct Case { const char* what; std::string file, text; };
    const Case cases[] = {
        {"another program's", "{\\rtf1\\ansi\r\nH\\'e4n\\par \r\n}\r\n", "{\\rtf1\\ansi\r\nH\xE4n\r\n}\r\n"},
        {"ours with text after the closing", header + "a\\par \r\n}\r\nx\r\n",
         header + "a\r\n}\r\nx\r\n"},
        {"ours without its closing", header + "a\\par \r\n", header + "a\r\n"},
    };
    for (const Case& c : cases) {
        const std::string path = Path("muu.txt");
        WriteBytes(path, c.file);
        form->OpenFile(path);
        EXPECT_EQ(form->Memo->Text(), c.text) << c.what;
        prompts.Box(IDOK);
        form->SuljeMnClick();
    }
}
