/*
 * Drives opening and saving through the real form and checks the outcome both in the window and on
 * disk. Answers to message boxes and file dialogs are queued in the scripted prompts before the
 * action that asks for them; the tests then compare what was asked, the bytes written, the tab
 * captions and the recent list. Cases that share one path close the document between rounds so
 * that each starts from a fresh open. The failure tests use a second fixture that needs root,
 * because they mount a small disk and act for a moment as another user.
 */
#include "files_testing.h"
#include "uProgress.h"

#include <QDir>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace zem;
using Kind = platform::TScriptedPrompts::Kind;
using Files = FilesFixture;

TEST_F(Files, LargeFileQuestionFromThirtyTwoThousandBytes) {
    // The question starts at exactly 32000 bytes: 31999 opens at once. Only IDYES opens the file;
    // IDNO and IDCANCEL both leave it unopened.
    struct Case { int size; std::vector<int> answers; bool asked, opened; };
    const Case cases[] = {
        {31999, {}, false, true},
        {32000, {IDYES}, true, true},
        {32000, {IDNO}, true, false},
        {32000, {IDCANCEL}, true, false},
    };
    for (const auto& c : cases) {
        const std::string path = Path("big.txt");
        WriteBytes(path, std::string(std::size_t(c.size), 'a'));
        // Emptied for each case, because asked[0] must be this case's question.
        prompts.asked.clear();
        for (int a : c.answers) prompts.Box(a);
        form->OpenFile(path);
        EXPECT_EQ(!prompts.asked.empty(), c.asked) << c.size;
        if (c.asked) {
            EXPECT_EQ(prompts.asked[0].caption, " - Tiedoston avaus");
            EXPECT_EQ(prompts.asked[0].text, "Avattava tiedosto on suuri. Haluatko jatkaa?");
        }
        // Comparing two truth values covers both outcomes in one line: after a refusal the name
        // must differ from the path, and the memo's length from the file's size.
        EXPECT_EQ(form->FFileName == path, c.opened) << c.size;
        EXPECT_EQ(form->Memo->Length() == c.size, c.opened) << c.size;
        form->SuljeMnClick();
    }
}

TEST_F(Files, OpenReusesOnlyAnUntouchedNewTab) {
    const std::string a = Path("a.txt"), b = Path("b.txt");
    WriteBytes(a, "first\r\n");
    WriteBytes(b, "second\r\n");
    form->OpenFile(a);
    EXPECT_EQ(form->Kielekkeet->count(), 1);
    EXPECT_EQ(TabCaption(0), "a.txt");
    EXPECT_EQ(form->Caption(), "a.txt - Zem-Editori");
    form->OpenFile(b);  // the current tab is named otherwise
    EXPECT_EQ(form->Kielekkeet->count(), 2);
    form->MnUusiClick();
    // Typing makes the new third tab modified, so c.txt may not take it over and opens in a
    // fourth. Without the typing the count would stay at 3.
    Type("x");
    const std::string c = Path("c.txt");
    WriteBytes(c, "third\r\n");
    form->OpenFile(c);  // the new tab is modified
    EXPECT_EQ(form->Kielekkeet->count(), 4);
    EXPECT_EQ(form->Memo->Text(), "third\r\n");
    EXPECT_FALSE(form->Memo->Modified());
}

TEST_F(Files, MissingFileOpensEmptyUnderItsName) {
    const std::string path = Path("new.txt");
    form->OpenFile(path);
    EXPECT_EQ(form->FFileName, path);
    EXPECT_EQ(TabCaption(0), "new.txt");
    // A file that does not exist has no time to record and is not put on the recent list. It comes
    // into being only at the save, which also ends the typed line with CR LF.
    EXPECT_TRUE(form->FFileTime.empty());
    EXPECT_TRUE(RecentNames().empty());
    Type("x");
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(path), "x\r\n");
}

TEST_F(Files, EveryByteValueSurvivesOpenAndSave) {
    std::string line;
    // CR and LF are left out because loading reads them as line breaks and saving writes each
    // break as CR LF, so alone they could not come back unchanged. The other 254 values, zero
    // included, must.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n') line += char(b);
    const std::string bytes = line + "\r\n\r\nend\r\n";
    const std::string path = Path("bytes.txt");
    WriteBytes(path, bytes);
    prompts.Box(IDCANCEL);  // the DOS letters are found: keep the bytes as they are
    form->OpenFile(path);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_FALSE(form->Memo->Modified());
}

TEST_F(Files, LineEndsAreWrittenAsCrLf) {
    // CR LF, a lone LF and a lone CR each count as one break, and each is written as CR LF. A last
    // line without a break gains one: "a\rb" becomes "a\r\nb\r\n". An empty file stays empty, and
    // a text that already ends in a break gets no second one.
    struct Case { std::string file, saved; };
    const Case cases[] = {
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\rb", "a\r\nb\r\n"},
        {"a\r\n\r\nb", "a\r\n\r\nb\r\n"},
        {"", ""},
        {"\r\n", "\r\n"},
        {"a\r\n\r\n", "a\r\n\r\n"},
    };
    for (const auto& c : cases) {
        const std::string path = Path("ends.txt");
        WriteBytes(path, c.file);
        form->OpenFile(path);
        form->SaveFile(path);
        EXPECT_EQ(ReadBytes(path), c.saved) << testing::PrintToString(c.file);
        form->SuljeMnClick();
    }
}

TEST_F(Files, CtrlSAsksForANameOnlyForANewDocument) {
    const std::string path = Path("kirje.txt");
    Type("abc");
    prompts.Save(path);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(prompts.fileRequests[0].fileName, "~uusi.txt");
    EXPECT_EQ(prompts.fileRequests[0].defaultExt, "txt");
    EXPECT_EQ(ReadBytes(path), "abc\r\n");
    EXPECT_EQ(TabCaption(0), "kirje.txt");
    EXPECT_EQ(RecentNames(), std::vector<std::string>{path});

    Type("d");
    Key(Qt::Key_S, Qt::ControlModifier);  // from disk: no dialog
    EXPECT_EQ(prompts.fileRequests.size(), 1u);
    EXPECT_EQ(ReadBytes(path), "abcd\r\n");

    // A file on disk that bears the new document's own name is still treated as new: Ctrl+S asks
    // again, so the name alone decides, not where the text came from.
    const std::string literal = Path("~uusi.txt");
    WriteBytes(literal, "on disk\r\n");
    form->OpenFile(literal);
    // An empty optional answers the dialog without choosing a name.
    prompts.Save(std::nullopt);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(prompts.fileRequests.size(), 2u);
}

TEST_F(Files, SaveAsRtfWritesHeaderBodyAndClosingBrace) {
    const std::string path = Path("kirje.RTF");
    // The UTF-8 pair C3 A4 becomes one letter, which the memo holds as the byte E4. The RTF body
    // must write it as \'E4 and the braces as \'7B and \'7D, since bare braces would open and
    // close RTF groups.
    form->Memo->insertPlainText(QString::fromUtf8("H\xC3\xA4n {x}"));
    prompts.Save(path);
    prompts.Box(IDOK);
    form->MnTallennanimellaClick();
    EXPECT_EQ(prompts.asked.back().caption, "RTF-tallennus");
    EXPECT_EQ(prompts.asked.back().text, "RTF-tiedostoon tallennetaan vain perusmuotoilu. \nJatketaanko?");
    EXPECT_EQ(ReadBytes(path),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1035\r\n"
              "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
              "{\\*\\generator ZemEdit;}\r\n"
              "H\\'E4n \\'7Bx\\'7D\\par \r\n"
              "}\r\n");
    EXPECT_EQ(TabCaption(0), "kirje.RTF");
    // The escapes go to the file only; the memo keeps the plain text.
    EXPECT_EQ(form->Memo->Text(), "H\xE4n {x}");

    // The RTF name selects the RTF filter of the next dialog; Cancel on the question saves nothing.
    prompts.Save(Path("other.rtf"));
    prompts.Box(IDCANCEL);
    form->MnTallennanimellaClick();
    // The current name ends in ".RTF" in capitals, so the filter is chosen without regard to case.
    EXPECT_EQ(prompts.fileRequests.back().filterIndex, 2);
    EXPECT_FALSE(FileFound(Path("other.rtf")));
    EXPECT_EQ(TabCaption(0), "kirje.RTF");
}

// A save that converts shows the converters' progress: maximum lines - 1, then each line.
TEST_F(Files, ConvertingSaveShowsProgressPerLine) {
    // Logs both kinds of call in one list so that their order is checked too. A maximum v is
    // stored as -1000 - v, which cannot be mistaken for a position: maximum 2 becomes -1002.
    struct Recorder : TProgress {
        std::vector<int>* calls;
        explicit Recorder(std::vector<int>* c) : calls(c) {}
        void SetMax(int v) override { calls->push_back(-1000 - v); }
        void SetPosition(int v) override { calls->push_back(v); }
    };
    std::vector<int> calls;
    InstallProgressFactory([&] { return std::make_unique<Recorder>(&calls); });
    form->Memo->SetText("a\r\nb\r\nc\r\n");
    // The text has three lines, the empty end after the last break not counted, so the maximum is
    // 2 and the positions run 0, 1, 2. Without the DOS tick nothing is converted and no progress
    // object may be called.
    const std::pair<bool, std::vector<int>> cases[] = {{true, {-1002, 0, 1, 2}}, {false, {}}};
    for (const auto& [dos, expected] : cases) {
        calls.clear();
        form->mnDosMerkit->setChecked(dos);
        form->SaveFile(Path("p.txt"));
        EXPECT_EQ(calls, expected) << dos;
    }
    // The factory holds a reference to the local list, so it must be removed before the test
    // returns.
    InstallProgressFactory({});
}

TEST_F(Files, SaveWithWrapWritesRealLinesAndRestoresTheView) {
    const std::string path = Path("wrap.txt");
    // 300 + 1 + 300 = 601 characters, meant to be broken in the view when wrapping is on. The file
    // must still hold them as one line, without breaks at the places where the view wraps.
    const std::string longLine = std::string(300, 'w') + " " + std::string(300, 'v');
    form->Memo->SetText(longLine + "\r\nnext");
    form->MnTekstinkierratysClick();
    ASSERT_TRUE(form->Memo->WordWrap());
    form->Memo->SetSelStart(12);
    form->Memo->SetSelLength(5);
    prompts.Save(path);
    form->MnTallennanimellaClick();
    EXPECT_EQ(ReadBytes(path), longLine + "\r\nnext\r\n");
    EXPECT_TRUE(form->Memo->WordWrap());
    // Of the selection 12 to 17 only the start survives the save; the length falls to 0.
    EXPECT_EQ(form->Memo->SelStart(), 12);
    EXPECT_EQ(form->Memo->SelLength(), 0);
    EXPECT_TRUE(form->Memo->isVisible());
    EXPECT_TRUE(form->Memo->hasFocus());
}

TEST_F(Files, RecentListOrderAndDuplicates) {
    const std::string a = Path("a.txt"), b = Path("b.txt");
    WriteBytes(a, "a");
    WriteBytes(b, "b");
    form->OpenFile(a);
    form->OpenFile(b);
    // The newest name comes first, so after a and b the list is b, a and entry 1 is a. Opening it
    // moves it to the front rather than adding it twice.
    form->RecentClick(form->MnAvaauudelleen->actions().at(1));  // a again
    EXPECT_EQ(RecentNames(), (std::vector<std::string>{a, b}));
    // Names are compared without regard to case. B.TXT takes the place of b.txt with its new
    // spelling, and the list keeps two entries.
    form->AddRecent(Path("B.TXT"));
    EXPECT_EQ(RecentNames(), (std::vector<std::string>{Path("B.TXT"), a}));
    prompts.Save(Path("c.txt"));
    form->MnTallennanimellaClick();
    EXPECT_EQ(RecentNames(), (std::vector<std::string>{Path("c.txt"), Path("B.TXT"), a}));
    form->AddRecent("/x/a&b.txt");  // shown literally, not as an accelerator
    // In Qt menu texts a single "&" marks the shortcut letter and "&&" shows one "&".
    EXPECT_EQ(form->MnAvaauudelleen->actions().at(0)->text().toStdString(), "/x/a&&b.txt");
}

// A file with a second name is saved in place: the other name sees the new text too.
TEST_F(Files, SaveKeepsHardLinks) {
    const std::string path = Path("a.txt"), other = Path("b.txt");
    WriteBytes(path, "old\r\n");
    // Both names now lead to the same file on disk. A save that wrote a new file and renamed it
    // over a.txt would leave b.txt with the old text.
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0);
    form->OpenFile(path);
    Type("new ");
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(other), "new old\r\n");
    EXPECT_FALSE(form->Memo->Modified());
}

// ---- failures on real files ----

namespace {

// Runs `f` with the effective user "nobody": permission checks then apply as to a normal user.
template <class F>
void AsNobody(F f) {
    // Only the effective user changes; the real user stays root, which is what allows the switch
    // back. If this fails, f is not run at all. An assertion failing inside f returns from f
    // alone, so the user is still restored.
    ASSERT_EQ(seteuid(65534), 0);
    f();
    ASSERT_EQ(seteuid(0), 0);
}

}  // namespace

// Adds a folder whose owner, mode and file system the tests may alter freely, together with a
// shared check of what a failed save must leave behind.
class FileFailures : public FilesFixture {
protected:
    void SetUp() override {
        // The skip returns before the base set-up has run, but TearDown is still called. That is
        // why TearDown tests form before it calls the base.
        if (geteuid() != 0) GTEST_SKIP() << "needs root to mount and to act as another user";
        FilesFixture::SetUp();
        shared = Path("shared");
        ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
        // The outer folder must let other users pass through; otherwise nobody could not reach the
        // shared folder, whatever its own mode.
        chmod(dir.path().toStdString().c_str(), 0755);
        // mkdir takes the umask off the mode it is given, so the full 0777 has to be set
        // separately.
        chmod(shared.c_str(), 0777);
    }
    void TearDown() override {
        // MNT_DETACH takes the mount out of the tree even while something still uses it. It goes
        // before the base tear-down.
        if (mounted) umount2(shared.c_str(), MNT_DETACH);
        if (form) FilesFixture::TearDown();
    }

    // Opens `path` holding "old\r\n", edits it, saves it and checks the failure's outcome.
    void ExpectFailedSave(const std::string& target, const std::string& oldName, const std::string& expectInError,
                          const std::function<void()>& save) {
        // Time, recent list and tick count are noted before the save, because a failed save must
        // leave all three as they were.
        const std::string recordedTime = form->FFileTime;
        const auto recent = RecentNames();
        form->BackupTicks = 4;
        prompts.Box(IDOK);
        save();
        // oldName is the file that held the text before the save. It may differ from target when
        // the save goes to another name.
        EXPECT_EQ(ReadBytes(oldName), "old\r\n");
        ASSERT_FALSE(prompts.asked.empty());
        EXPECT_EQ(prompts.asked.back().caption, "Virhe!");
        EXPECT_NE(prompts.asked.back().text.find(expectInError), std::string::npos) << prompts.asked.back().text;
        EXPECT_TRUE(form->Memo->Modified());
        // The form already bears the target's name although nothing was written under it; the
        // document stays modified, so the text still counts as unsaved.
        EXPECT_EQ(form->FFileName, target);
        EXPECT_EQ(form->FFileTime, recordedTime);
        EXPECT_EQ(form->BackupTicks, 4);
        EXPECT_EQ(RecentNames(), recent);
        EXPECT_TRUE(form->Memo->isVisible());
    }

    // Leaves the disk with "old" and the memo with "new old", modified, so a save has something to
    // write and a lost file would show.
    void OpenAndEdit(const std::string& path) {
        WriteBytes(path, "old\r\n");
        form->OpenFile(path);
        Type("new ");
    }

    std::string shared;
    // Set only after mount has succeeded, so that TearDown does not unmount a plain folder.
    bool mounted = false;
};

TEST_F(FileFailures, ReadOnlyTargetAsNormalUser) {
    const std::string path = shared + "/ro.txt";
    OpenAndEdit(path);
    chown(path.c_str(), 65534, 65534);
    // The folder itself is open to all, so a replacement file could be created there. The save
    // must fail all the same, because the file's own mode forbids writing.
    chmod(path.c_str(), 0444);
    ExpectFailedSave(path, path, "ro.txt", [&] { AsNobody([&] { form->SaveFile(path); }); });
}

TEST_F(FileFailures, ReadOnlyFolderAsNormalUser) {
    const std::string path = shared + "/doc.txt";
    OpenAndEdit(path);
    chmod(shared.c_str(), 0755);  // owned by root: nobody may not create the temporary file
    const std::string other = shared + "/other.txt";
    ExpectFailedSave(other, path, "Ei käyttöoikeutta", [&] { AsNobody([&] { form->SaveFile(other); }); });
    EXPECT_EQ(TabCaption(0), "other.txt");  // the name had already changed
}

TEST_F(FileFailures, FullDiskKeepsTheOldFile) {
    const std::string path = shared + "/full.txt";
    // The whole disk is 16 KiB, so the 64 KiB text cannot fit while the 5 bytes of the old file
    // can. The mount must come before the file is written, or it would hide it.
    if (mount("tmpfs", shared.c_str(), "tmpfs", 0, "size=16k") != 0) GTEST_SKIP() << "cannot mount tmpfs";
    mounted = true;
    OpenAndEdit(path);
    form->Memo->SetText(std::string(64 * 1024, 'z'));
    form->Memo->SetModified(true);
    // Runs as root: permissions do not stop root, but a full disk does.
    ExpectFailedSave(path, path, "Levy on täynnä", [&] { form->SaveFile(path); });
}

TEST_F(FileFailures, UnreadableFileShowsTheErrorAndChangesNothing) {
    const std::string path = shared + "/secret.txt";
    WriteBytes(path, "secret\r\n");
    chmod(path.c_str(), 0600);
    Type("kept");
    // The typed text stays behind in the first tab, and the failed open meets an empty new
    // document. That document must remain empty, with no recorded time and no recent entry.
    form->MnUusiClick();
    prompts.Box(IDOK);
    AsNobody([&] { form->OpenFile(path); });
    EXPECT_EQ(prompts.asked.back().caption, "Virhe!");
    EXPECT_NE(prompts.asked.back().text.find("secret.txt"), std::string::npos);
    EXPECT_EQ(form->Memo->Text(), "");
    EXPECT_TRUE(form->FFileTime.empty());
    EXPECT_TRUE(RecentNames().empty());
}

TEST_F(FileFailures, SymbolicLinkIsWrittenThroughAndKeepsModeBits) {
    const std::string real = shared + "/real.txt", link = shared + "/link.txt";
    WriteBytes(real, "old\r\n");
    chmod(real.c_str(), 0640);
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    form->OpenFile(link);
    Type("new ");
    form->SaveFile(link);
    struct stat st {};
    // lstat looks at the link itself, while stat below follows it to the real file. Replacing the
    // name instead of writing through it would turn the link into a regular file.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadBytes(real), "new old\r\n");
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    // The mask drops the file type and keeps the permission bits, with set-user, set-group and
    // sticky among them, so 0640 must come back exactly.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(Files, ARelativeNameBecomesAFullPathEverywhere) {
    const std::string before = QDir::currentPath().toStdString();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    Type("abc");
    prompts.Save(std::string("suhteellinen.txt"));  // as a dialog might give it
    Key(Qt::Key_S, Qt::ControlModifier);
    // The old folder is restored before the checks. From here the bare name would lead elsewhere,
    // so the recent entry works only if the full path was stored at the save.
    QDir::setCurrent(QString::fromStdString(before));
    const std::string full = Path("suhteellinen.txt");
    EXPECT_EQ(form->FFileName, full);
    EXPECT_EQ(ReadBytes(full), "abc\r\n");
    EXPECT_EQ(RecentNames(), std::vector<std::string>{full});
    EXPECT_NE(StatusText().find("  " + dir.path().toStdString() + "/"), std::string::npos) << StatusText();
    // Closed and reopened from the recent list in another current folder, it is the same file.
    form->SuljeMnClick();
    form->RecentClick(form->MnAvaauudelleen->actions().front());
    EXPECT_EQ(form->Memo->Text(), "abc\r\n");
}

// A writable file in a folder the user cannot write is saved in place; its safety copy goes to
// the user's own state folder, beside the save's journal, and both are removed.
TEST_F(FileFailures, WritableFileInAReadOnlyFolderIsSavedInPlace) {
    const std::string path = shared + "/doc.txt", spare = Path("spare");
    OpenAndEdit(path);
    chown(path.c_str(), 65534, 65534);
    // The folder belongs to root, so with 0755 nobody may write the file he owns but can create
    // nothing beside it.
    chmod(shared.c_str(), 0755);
    ASSERT_EQ(mkdir(spare.c_str(), 0700), 0);
    chown(spare.c_str(), 65534, 65534);
    const char* oldState = std::getenv("XDG_STATE_HOME");
    // The value is copied because the pointer from getenv may no longer hold after setenv.
    const std::string savedState = oldState ? oldState : "";
    setenv("XDG_STATE_HOME", spare.c_str(), 1);
    AsNobody([&] { Key(Qt::Key_S, Qt::ControlModifier); });
    // A variable that was not set is removed again, not set to an empty value, so later tests see
    // the same environment.
    oldState ? setenv("XDG_STATE_HOME", savedState.c_str(), 1) : unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(ReadBytes(path), "new old\r\n");
    EXPECT_FALSE(form->Memo->Modified());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared), {}), 1);
    // The iterator throws if the folder is missing, so this shows both that the ZemEdit folder was
    // made and that nothing was left in it. In the shared folder only doc.txt remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(spare + "/ZemEdit"), {}), 0);
}

// A file that could not be read whole becomes a new document: Ctrl+S then asks for a name and
// never writes the empty text over the file. A write-only file fails at the open, the editor's
// own memory file at the first read (an input/output error).
TEST_F(FileFailures, UnreadFileIsNeverSavedOverWithoutAName) {
    const std::string writeOnly = shared + "/writeonly.txt";
    WriteBytes(writeOnly, "keep me\r\n");
    chown(writeOnly.c_str(), 65534, 65534);
    // The owner may write but not read. Root would pass over the mode, so this case runs as
    // nobody; a save without a name would succeed and destroy the text.
    chmod(writeOnly.c_str(), 0200);
    struct Case { std::string path; bool asNobody; };
    for (const Case& c : {Case{writeOnly, true}, Case{"/proc/self/mem", false}}) {
        // The open and the later Ctrl+S run as the same user, so the save has the rights that
        // would let it overwrite the file.
        auto run = [&](const std::function<void()>& f) { c.asNobody ? AsNobody(f) : f(); };
        prompts.Box(IDOK);
        run([&] { form->OpenFile(c.path); });
        EXPECT_EQ(prompts.asked.back().caption, "Virhe!") << c.path;
        EXPECT_TRUE(form->FFileName.empty()) << c.path;
        EXPECT_EQ(TabCaption(form->Kielekkeet->currentIndex()), "~uusi.txt") << c.path;
        EXPECT_EQ(form->Caption(), "Zem-Editori");
        prompts.Save(std::nullopt);
        // The count is taken before the key press, so each case must bring exactly one new dialog,
        // however many came before.
        const std::size_t dialogs = prompts.fileRequests.size();
        run([&] { Key(Qt::Key_S, Qt::ControlModifier); });
        EXPECT_EQ(prompts.fileRequests.size(), dialogs + 1) << c.path;
    }
    EXPECT_EQ(ReadBytes(writeOnly), "keep me\r\n");
}

// Only regular files are opened (a FIFO would block the open for ever) or replaced by a save.
TEST_F(Files, SpecialFilesAreNeitherOpenedNorReplaced) {
    const std::string fifo = Path("fifo"), device = Path("null");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> specials = {fifo};
    // Making a device node needs root and may be refused even then, so it joins the list only when
    // mknod succeeds. The FIFO is tested in either case.
    if (geteuid() == 0 && mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) specials.push_back(device);
    for (const std::string& path : specials) {
        prompts.Box(IDOK);
        form->OpenFile(path);
        EXPECT_EQ(prompts.asked.back().caption, "Virhe!");
        EXPECT_EQ(prompts.asked.back().text,
                  "Tiedostoa " + path + " ei voi avata, koska se ei ole tavallinen tiedosto.");
        EXPECT_TRUE(form->FFileName.empty());

        // The failed open left an unnamed document; typing gives the save something to write and a
        // modified state that must outlast the refusal.
        Type("text");
        prompts.Box(IDOK);
        form->SaveFile(path);
        EXPECT_EQ(prompts.asked.back().text,
                  "Tiedostoa " + path + " ei voi korvata, koska se ei ole tavallinen tiedosto.");
        EXPECT_TRUE(form->Memo->Modified());
        struct stat st {};
        ASSERT_EQ(lstat(path.c_str(), &st), 0);
        // After both attempts the name must still lead to the special file, not to a regular one
        // put in its place.
        EXPECT_FALSE(S_ISREG(st.st_mode)) << path;
        form->Memo->SetModified(false);
    }
}
