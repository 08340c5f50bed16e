/*
 * Opens files with DOS, UTF-8, HTML and RTF letters in the editor window and checks the question
 * asked, the text shown, the menu ticks and the bytes saved. An answer has to be queued before the
 * call that asks for it. While a form is ticked the memo holds Windows letters and saving converts
 * them back.
 */
#include "files_testing.h"

using namespace zem;
using CharForms = FilesFixture;

TEST_F(CharForms, DetectionAsksWithTheSampleAndConverts) {
    const std::string path = Path("dos.txt");
    WriteBytes(path, "plain\r\nalso plain\r\nHyv\x84\x84 p\x84iv\x84\x84!\r\n");
    prompts.Box(IDOK);
    form->OpenFile(path);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].caption, "Zem-Editori - dos.txt");
    // The sample is ten characters of the line that holds the letters, shown before conversion:
    // byte 84 appears as the low quotation mark it is in Windows-1252.
    EXPECT_EQ(prompts.asked[0].text,
              "Muutetaan muokkausta varten DOS-ääkköset ISO-ääkkösiksi\nja tallennuksessa takaisin DOS-ääkkösiksi"
              "\nLöytyi: \"Hyv„„ p„iv\"");
    EXPECT_EQ(form->Memo->Line(2), "Hyv\xE4\xE4 p\xE4iv\xE4\xE4!");
    EXPECT_TRUE(form->mnDosMerkit->isChecked());
    EXPECT_EQ(StatusText().substr(0, 7), "* DOS  ");

    // Saved in DOS form while the editor shows Windows letters; after unticking (No) as shown.
    form->SaveFile(path);
    EXPECT_EQ(ReadBytes(path), "plain\r\nalso plain\r\nHyv\x84\x84 p\x84iv\x84\x84!\r\n");
    // No removes the tick but leaves the memo's text alone, so the next save writes E4 where the
    // file had 84.
    prompts.Box(IDNO);
    form->mnDosMerkitClick();
    EXPECT_EQ(prompts.asked.back().text, "Muutetaan ISO-ääkköset takaisin DOS-ääkkösiksi");
    EXPECT_FALSE(form->mnDosMerkit->isChecked());
    EXPECT_EQ(form->Memo->Line(2), "Hyv\xE4\xE4 p\xE4iv\xE4\xE4!");
    form->SaveFile(path);
    EXPECT_EQ(ReadBytes(path), "plain\r\nalso plain\r\nHyv\xE4\xE4 p\xE4iv\xE4\xE4!\r\n");
}

TEST_F(CharForms, EachFormRoundTripsThroughOpenAndSave) {
    struct Case { const char* name; std::string bytes; const char* tick; };
    const Case cases[] = {
        {"dos.txt", "\x84\x94\x8E\x99\x86\x8F\x82\x81 ok\r\n", "mnDosMerkit"},
        {"utf.txt", "äöÄÖåÅéü ok\r\n", "MnUTFMerkit"},
        {"page.htm", "<p>&auml;&ouml;&Auml; ok</p>\r\n", "mnHTMLmerkit"},
    };
    // The memo counts as modified straight after opening, because the conversion has changed its
    // text, yet saving must give back the original bytes.
    for (const auto& c : cases) {
        const std::string path = Path(c.name);
        WriteBytes(path, c.bytes);
        prompts.Box(IDOK);
        form->OpenFile(path);
        EXPECT_TRUE(Action(c.tick)->isChecked()) << c.name;
        EXPECT_TRUE(form->Memo->Modified()) << c.name;
        form->SaveFile(path);
        EXPECT_EQ(ReadBytes(path), c.bytes) << c.name;
        form->SuljeMnClick();
    }
}

// The first file has both an HTML tag and a UTF-8 letter. The HTML question is still the last one
// after Cancel, so declining it doesn't lead on to a UTF question.
TEST_F(CharForms, HtmlBeforeUtfAndRtfWithoutAQuestion) {
    const std::string html = Path("a.htm");
    WriteBytes(html, "<html>ja sitten\r\ntext \xC3\xA4\r\n");
    prompts.Box(IDCANCEL);
    form->OpenFile(html);
    EXPECT_NE(prompts.asked.back().text.find("HTML-ääkköset"), std::string::npos);
    EXPECT_TRUE(prompts.asked.back().text.ends_with("\nLöytyi: \"<html>ja s\""));
    EXPECT_FALSE(form->mnHTMLmerkit->isChecked());  // declined: the bytes stay as they are
    EXPECT_FALSE(form->Memo->Modified());

    const std::string rtf = Path("b.txt");
    WriteBytes(rtf, "{\\rtf1\\ansi\r\nH\\'e4n\\par \r\n}\r\n");
    form->OpenFile(rtf);
    EXPECT_EQ(form->Memo->Line(1), "H\xE4n");
    // RTF leaves no form ticked even though its escapes were decoded and the \par removed, so the
    // ticks don't show that the text was converted.
    EXPECT_FALSE(form->mnDosMerkit->isChecked() || form->mnHTMLmerkit->isChecked() || form->MnUTFMerkit->isChecked());
    EXPECT_TRUE(form->Memo->Modified());
}

TEST_F(CharForms, ClickingAnItemByHand) {
    form->Memo->SetText("x");
    prompts.Box(IDOK);
    form->MnUTFMerkitClick();
    EXPECT_EQ(prompts.asked.back().caption, "Zem-Editori - ");
    EXPECT_TRUE(prompts.asked.back().text.ends_with("takaisin UTF-ääkkösiksi"));  // no sample
    EXPECT_EQ(StatusText().substr(0, 7), "* UTF  ");

    prompts.Box(IDCANCEL);  // Cancel on the way back changes nothing
    form->MnUTFMerkitClick();
    EXPECT_TRUE(form->MnUTFMerkit->isChecked());

    // The text is replaced while UTF is ticked, so E4 is the editor's form of the letter. Yes then
    // puts the two bytes C3 A4 into the memo itself.
    form->Memo->SetText("\xE4");
    prompts.Box(IDYES);  // Yes converts back to the file's form
    form->MnUTFMerkitClick();
    EXPECT_FALSE(form->MnUTFMerkit->isChecked());
    EXPECT_EQ(form->Memo->Text(), "\xC3\xA4");

    prompts.Box(IDOK);  // switching to DOS unticks the others
    // The tick is set directly and not through its click handler, which leaves the one queued
    // answer for the DOS click.
    form->MnUTFMerkit->setChecked(true);
    form->mnDosMerkitClick();
    EXPECT_TRUE(form->mnDosMerkit->isChecked());
    EXPECT_FALSE(form->MnUTFMerkit->isChecked());
}
