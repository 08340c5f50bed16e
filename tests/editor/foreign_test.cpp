// Characters beyond Windows-1252 in the window: a UTF-8 document keeps them as themselves
// through open, editing keys, input methods, the clipboard and save; any other document gets
// their best fit and the user is told.
#include "files_testing.h"

#include "ZemMemo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>

using namespace zem;
using Foreign = FilesFixture;

namespace {

// «”KYLÄ” Łódź → Gdańsk Привет 😀» and a second line, as a UTF-8 file.
const std::string kUtf8Line = "\xE2\x80\x9DKYL\xC3\x84\xE2\x80\x9D \xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x86\x92 Gda\xC5\x84sk "
                              "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x98\x80";

QString Shown(const platform::TMemo& memo) { return memo.TextRange(0, std::size_t(memo.Length())); }

}  // namespace

TEST_F(Foreign, AUtf8FileKeepsItsCharactersThroughEditingAndSave) {
    const std::string path = Path("kyla.txt");
    WriteBytes(path, kUtf8Line + "\r\nYÖ\xE2\x80\x93 stra\xC3\x9F\xC2\xB0\r\n");
    prompts.Box(IDOK);
    form->OpenFile(path);
    ASSERT_TRUE(form->MnUTFMerkit->isChecked());
    // Every character as itself: the Windows-1252 ones as their bytes, the others marked.
    EXPECT_EQ(Shown(*form->Memo), QString::fromUtf8(kUtf8Line + "\r\nYÖ\xE2\x80\x93 stra\xC3\x9F\xC2\xB0\r\n"));
    EXPECT_EQ(form->Memo->Line(0).substr(0, 7), "\x94KYL\xC4\x94 ");

    // End and Backspace take the emoji whole; Left steps over Привет's last letter as one.
    form->Memo->SetSelStart(0);
    Key(Qt::Key_End);
    EXPECT_NE(StatusText().find(" 29:1 "), std::string::npos) << StatusText();  // characters, not bytes
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Left);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Delete);
    Type("\xC5\xBC");  // ż typed, kept
    const std::string expected = "\xE2\x80\x9DKYL\xC3\x84\xE2\x80\x9D \xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x86\x92 Gda\xC5\x84sk "
                                 "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xC5\xBC";
    EXPECT_EQ(Shown(*form->Memo), QString::fromUtf8(expected + "\r\nYÖ\xE2\x80\x93 stra\xC3\x9F\xC2\xB0\r\n"));
    form->SaveFile(path);
    EXPECT_EQ(ReadBytes(path), expected + "\r\nYÖ\xE2\x80\x93 stra\xC3\x9F\xC2\xB0\r\n");

    // Undo goes back over the typing to the file as it was opened.
    while (form->Memo->IsUndoAvailable()) form->Memo->undo();
    form->SaveFile(path);
    EXPECT_EQ(ReadBytes(path), kUtf8Line + "\r\nYÖ\xE2\x80\x93 stra\xC3\x9F\xC2\xB0\r\n");
}

TEST_F(Foreign, PasteAndInputMethodsKeepOrReplaceByTheDocumentsForm) {
    const QString incoming = QString::fromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x86\x92 Gda\xC5\x84sk \xF0\x9F\x98\x80 "
                                               "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
    // A plain Windows-1252 document: best fit or "?", one step, and a word in the status line.
    form->Memo->SetText("x ");
    form->Memo->SetSelStart(2);
    QGuiApplication::clipboard()->setText(incoming);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Memo->Text(), "x L\xF3" "dz -> Gdansk ? ??????");
    EXPECT_NE(StatusText().find("11 merkki\xC3\xA4 korvattu"), std::string::npos) << StatusText();
    EXPECT_TRUE(prompts.asked.empty());  // told without a box
    form->Memo->undo();
    EXPECT_EQ(form->Memo->Text(), "x ");

    // A UTF-8 document keeps them, from the clipboard and from an input method.
    prompts.Box(IDOK);
    form->MnUTFMerkitClick();
    ASSERT_TRUE(form->MnUTFMerkit->isChecked());
    form->Memo->SetSelStart(2);
    Key(Qt::Key_V, Qt::ControlModifier);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\xC5\xBC"));
    QCoreApplication::sendEvent(form->Memo, &commit);
    EXPECT_EQ(Shown(*form->Memo), QStringLiteral("x ") + incoming + QString::fromUtf8("\xC5\xBC"));

    // What is copied is the real characters, for other programs and for a paste back.
    form->Memo->SetSelStart(2);
    form->Memo->SetSelLength(form->Memo->Length());
    form->Memo->CopyToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), incoming + QString::fromUtf8("\xC5\xBC"));
}

TEST_F(Foreign, SavingAnotherFormGivesBestFitsAndSaysSo) {
    const std::string path = Path("sanat.txt");
    WriteBytes(path, "\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n");
    prompts.Box(IDOK);
    form->OpenFile(path);
    prompts.Box(IDNO);  // not back to the UTF-8 bytes: the form is dropped and the text kept
    form->MnUTFMerkitClick();
    ASSERT_FALSE(form->MnUTFMerkit->isChecked());
    form->SaveFile(path);
    EXPECT_EQ(ReadBytes(path), "L\xF3" "dz\r\n");
    EXPECT_NE(StatusText().find("2 merkki\xC3\xA4 korvattu"), std::string::npos) << StatusText();
}
