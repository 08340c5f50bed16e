// Which document is in front: a file already open is shown rather than loaded into a second tab,
// and each discard question at quitting is asked with its own document in front.
#include "files_testing.h"

#include <filesystem>

using namespace zem;
using OpenDocuments = FilesFixture;

TEST_F(OpenDocuments, AFileAlreadyOpenIsShownNotLoadedAgain) {
    const std::string a = Path("a.txt"), b = Path("b.txt");
    WriteBytes(a, "aaa\r\n");
    WriteBytes(b, "bbb\r\n");
    std::filesystem::create_directory(Path("sub"));
    std::filesystem::create_symlink(a, Path("link.txt"));
    std::filesystem::create_hard_link(a, Path("hard.txt"));
    form->OpenFile(a);
    Key(Qt::Key_End, Qt::ControlModifier);
    Type("x");  // an edit the second opening must not lose
    form->OpenFile(b);
    ASSERT_EQ(form->Kielekkeet->count(), 2);

    for (const std::string& name : {a, Path("sub/../a.txt"), Path("link.txt"), Path("hard.txt")}) {
        SCOPED_TRACE(name);
        form->SelectDocument(1);
        form->OpenFile(name);
        EXPECT_EQ(form->Kielekkeet->count(), 2);
        EXPECT_EQ(form->Kielekkeet->currentIndex(), 0);
        EXPECT_EQ(form->Memo->Text(), "aaa\r\nx");
        EXPECT_TRUE(form->Memo->Modified());
        EXPECT_EQ(form->FFileName, a);
        EXPECT_EQ(RecentNames().front(), a);
    }
    // Opened again while its own tab is in front: nothing is read over the edit.
    form->OpenFile(a);
    EXPECT_EQ(form->Kielekkeet->count(), 2);
    EXPECT_EQ(form->Memo->Text(), "aaa\r\nx");
    // A file of its own, though equal in content, gets a tab.
    WriteBytes(Path("copy.txt"), "aaa\r\n");
    form->OpenFile(Path("copy.txt"));
    EXPECT_EQ(form->Kielekkeet->count(), 3);
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(OpenDocuments, AnEmptyNamedDocumentIsFoundByItsName) {
    const std::string missing = Path("uusi-kirje.txt");  // opens empty, bearing the name
    form->OpenFile(missing);
    form->NewDocument();
    form->OpenFile(missing);
    EXPECT_EQ(form->Kielekkeet->count(), 2);
    EXPECT_EQ(form->Kielekkeet->currentIndex(), 0);
    EXPECT_EQ(TabCaption(1), "~uusi.txt");  // a new document has no file to be found by
}

namespace {
// Answers as the scripted prompts do, noting what was in front when each question came.
struct FrontRecorder : platform::TScriptedPrompts {
    TTextForm* form = nullptr;
    std::vector<std::string> front;
    int MessageBox(std::string_view caption, std::string_view text, int flags) override {
        const int tab = form->Kielekkeet->currentIndex();
        front.push_back(form->Caption() + "|" + form->Kielekkeet->tabText(tab).toStdString() + ":" +
                        form->Memo->Text() + (form->Memo->isVisible() ? "" : " (hidden)"));
        return TScriptedPrompts::MessageBox(caption, text, flags);
    }
};
}  // namespace

TEST_F(OpenDocuments, QuittingAsksAboutEachModifiedDocumentWithItInFront) {
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
        WriteBytes(Path(name), std::string(1, name[0]) + "\r\n");
        form->OpenFile(Path(name));
    }
    for (int i : {0, 2, 3}) {  // b.txt stays as it was
        form->SelectDocument(i);
        Key(Qt::Key_End, Qt::ControlModifier);
        Type("x");
    }
    form->SelectDocument(1);
    FrontRecorder recorder;
    recorder.form = form.get();
    platform::SetPrompts(&recorder);
    recorder.Box(IDOK);
    recorder.Box(IDOK);
    recorder.Box(IDCANCEL);  // the last one is kept, and with it the window
    EXPECT_FALSE(form->close());
    platform::SetPrompts(&prompts);
    EXPECT_EQ(recorder.front, (std::vector<std::string>{"a.txt - Zem-Editori|a.txt:a\r\nx", "c.txt - Zem-Editori|c.txt:c\r\nx",
                                                        "d.txt - Zem-Editori|d.txt:d\r\nx"}));
    EXPECT_EQ(recorder.unexpected, 0);
    ASSERT_EQ(form->Kielekkeet->count(), 1);
    EXPECT_EQ(TabCaption(0), "d.txt");
    EXPECT_EQ(form->Memo->Text(), "d\r\nx");
}
