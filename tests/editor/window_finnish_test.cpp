// The Finnish options of the settings menu through the real window: "&Tavutus" for the wrap,
// "Suomalainen aakkosjärjestys" for the sort and "Ääkköset samaksi kirjaimeksi" for find and
// replace; stored by "&Tallenna asetukset" and read at start-up.
#include "texttools_testing.h"

#include "ZemFindDialog.h"
#include "ZemHyphen.h"
#include "ZemFiles.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using zem::platform::TFindDialog;

// Adds reading of the stored settings and picking of menu items to the text tools fixture. The Key
// declared here hides the base class's key presses of the same name, so the using line below is
// needed to keep both: a string argument reads a setting, a key code presses a key.
class WindowFinnish : public TextToolsFixture {
protected:
    std::string Key(const char* key) {
        std::string value;
        zem::IniReadString("Zem-Editori", key, "<none>", value, settingsPath);
        return value;
    }
    using TextToolsFixture::Key;
    // The check item as the user picks it from the menu.
    void Pick(const char* name) { Action(name)->trigger(); }
};

TEST_F(WindowFinnish, TheOptionsAreCheckItemsOfTheSettingsMenuOffAtFirst) {
    const struct {
        const char* name;
        const char* caption;
    } items[] = {{"MnTavutus", "&Tavutus"},
                 {"MnSuomalainenJarjestys", "Suomalainen aakkosjärjestys"},
                 {"MnAakkosetSamaksi", "Ääkköset samaksi kirjaimeksi"}};
    for (const auto& item : items) {
        QAction* a = Action(item.name);
        ASSERT_TRUE(a) << item.name;
        EXPECT_TRUE(form->AsetuksetMn->actions().contains(a)) << item.name;
        EXPECT_EQ(a->text().toStdString(), item.caption);
        EXPECT_TRUE(a->isCheckable());
        EXPECT_FALSE(a->isChecked());
    }
    // Without the library or its dictionary hyphenation cannot be chosen, and the item says why.
    const zem::TFinnishHyphenator& hyphenator = zem::FinnishHyphenator();
    // The item's state must follow the library on the machine running the test, so neither outcome
    // is fixed here.
    EXPECT_EQ(Action("MnTavutus")->isEnabled(), hyphenator.Available());
    if (!hyphenator.Available()) EXPECT_EQ(Action("MnTavutus")->statusTip().toStdString(), hyphenator.Problem());
}

// Picking an option changes only the running window; the settings file changes at the save. A
// second window then reads the file, and an option turned off again must be stored as "0", not
// just left out.
TEST_F(WindowFinnish, StoredBySavingTheSettingsAndReadAtTheNextStart) {
    // Hyphenation can be picked only where its library is present. Elsewhere its key stays
    // unwritten, and the expectations below follow this flag.
    const bool hyphenation = Action("MnTavutus")->isEnabled();
    Pick("MnSuomalainenJarjestys");
    Pick("MnAakkosetSamaksi");
    if (hyphenation) Pick("MnTavutus");
    EXPECT_TRUE(Action("MnSuomalainenJarjestys")->isChecked());
    EXPECT_EQ(Key("SuomalainenJarjestys"), "<none>");  // not before the settings are saved
    form->MnTallennaasetuksetClick();
    EXPECT_EQ(Key("SuomalainenJarjestys"), "1");
    EXPECT_EQ(Key("AakkosetSamaksi"), "1");
    EXPECT_EQ(Key("Tavutus"), hyphenation ? "1" : "<none>");

    // The old window is destroyed before the new one is built. Assigning directly would construct
    // the new window while the old one still exists.
    form.reset();
    form = std::make_unique<zem::TTextForm>();
    EXPECT_TRUE(Action("MnSuomalainenJarjestys")->isChecked());
    EXPECT_TRUE(Action("MnAakkosetSamaksi")->isChecked());
    EXPECT_EQ(Action("MnTavutus")->isChecked(), hyphenation);
    Pick("MnAakkosetSamaksi");
    form->MnTallennaasetuksetClick();
    EXPECT_EQ(Key("AakkosetSamaksi"), "0");
    EXPECT_EQ(Key("SuomalainenJarjestys"), "1");
}

// The plain order follows the Windows-1252 codes: Ä (C4), Å (C5), Ö (D6), ä (E4). The Finnish
// order is å, ä, ö without regard to case, so ähky comes before Äiti because h precedes i. Both
// orders put the numbers last and by value, 9 before 10.
TEST_F(WindowFinnish, TheSortTakesTheFinnishOrderWhenChosen) {
    const std::string text = "auto\r\n\xD6ljy\r\n\xE4hky\r\n\xC5ke\r\n\xC4iti\r\n10\r\n9";
    for (bool finnish : {false, true}) {
        SCOPED_TRACE(finnish);
        if (finnish) Pick("MnSuomalainenJarjestys");
        Document(text);
        SelectAll();
        // Ctrl+A sorts in this program, which is why the selection is made by a separate call.
        Key(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(form->Memo->Text(), finnish ? "auto\r\n\xC5ke\r\n\xE4hky\r\n\xC4iti\r\n\xD6ljy\r\n9\r\n10"
                                              : "auto\r\n\xC4iti\r\n\xC5ke\r\n\xD6ljy\r\n\xE4hky\r\n9\r\n10");
        ExpectUndoSteps(text);
    }
}

// In the text the three words start at 2, 7 and 12. Searching for äiti finds 2 and then 7 when
// case is folded; an exact search from there finds nothing, because only ÄITI is left, and the
// selection stays at 7.
TEST_F(WindowFinnish, FindWithoutMatchCaseFoldsTheFinnishLettersWhenChosen) {
    Pick("MnAakkosetSamaksi");
    form->Memo->SetText("x \xC4iti \xE4iti \xC4ITI");
    Key(Qt::Key_F, Qt::ControlModifier);
    TFindDialog* dialog = form->FindDialog;
    dialog->FindEdit->setText(QStringLiteral("äiti"));
    QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);
    EXPECT_EQ(form->Memo->SelStart(), 2);
    Key(Qt::Key_F3);  // find again folds the same way
    EXPECT_EQ(form->Memo->SelStart(), 7);
    dialog->MatchCaseBox->setChecked(true);  // the match-case option still compares exactly
    prompts.Box(zem::IDOK);
    QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);
    EXPECT_EQ(prompts.asked.back().text, "Ei löytynyt enempää");
    EXPECT_EQ(form->Memo->SelStart(), 7);

    Key(Qt::Key_K, Qt::ControlModifier);
    TFindDialog* replace = form->ReplaceDialog;
    replace->FindEdit->setText(QStringLiteral("ÄITI"));
    replace->ReplaceEdit->setText(QStringLiteral("mamma"));
    replace->MatchCaseBox->setChecked(false);
    // The caret is at 7, past the first match, yet Replace All changes all three words.
    form->Memo->SetSelLength(0);
    prompts.Box(zem::IDOK);  // "Ei löytynyt enempää" after the last
    QTest::mouseClick(replace->ReplaceAllButton, Qt::LeftButton);
    EXPECT_EQ(form->Memo->Text(), "x mamma mamma mamma");

    Pick("MnAakkosetSamaksi");  // off: only a-z fold, as described
    form->Memo->SetText("\xC4iti");
    // Two searches follow and each ends in a box, so each needs an answer. The second is the
    // telling one: with match case off, Ä and ä still differ once the option is off.
    prompts.Box(zem::IDOK);
    QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);  // match case is still on
    dialog->MatchCaseBox->setChecked(false);
    prompts.Box(zem::IDOK);
    QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);
    EXPECT_EQ(prompts.asked.back().text, "Ei löytynyt enempää");
}

// At width 20 the first hyphenated row is exactly full: 5 + 1 + 6 + 1 for the first words and
// their spaces, then 7 for "kaupun-". Without hyphenation the 18 letter word cannot follow and
// takes a row of its own. Joining must remove the hyphens that the wrap added.
TEST_F(WindowFinnish, TheWrapHyphenatesWhenChosenAndTheJoinGivesTheWordsBack) {
    if (!zem::FinnishHyphenator().Available()) GTEST_SKIP() << zem::FinnishHyphenator().Problem();
    const std::string text = "Hyv\xE4\xE4 p\xE4iv\xE4\xE4 kaupunginvaltuusto kirjoittaa p\xF6yt\xE4kirjaa.";
    Limits(0, 72, 0, 22);  // width 20
    for (bool hyphenate : {false, true}) {
        SCOPED_TRACE(hyphenate);
        if (hyphenate) Pick("MnTavutus");
        Document(text);
        SelectAll();
        Key(Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(form->Memo->Text(),
                  hyphenate ? "Hyv\xE4\xE4 p\xE4iv\xE4\xE4 kaupun-\r\nginvaltuusto kir-\r\njoittaa p\xF6yt\xE4kirjaa.\r\n"
                            : "Hyv\xE4\xE4 p\xE4iv\xE4\xE4 \r\nkaupunginvaltuusto \r\nkirjoittaa \r\np\xF6yt\xE4kirjaa.\r\n");
        SelectAll();
        Key(Qt::Key_Y, Qt::ControlModifier);
        // The original text has no final line break; the wrap adds one and the join keeps it.
        EXPECT_EQ(form->Memo->Text(), text + "\r\n");
    }
}

// Runs the same fixture on the earlier program variant by overriding the one hook that chooses it.
class EarlierWindowFinnish : public WindowFinnish {
protected:
    const zem::TProgramVariant& Variant() override { return zem::EarlierVariant(); }
};

TEST_F(EarlierWindowFinnish, TheEarlierBuildHasNoFinnishOptions) {
    for (const char* name : {"MnTavutus", "MnSuomalainenJarjestys", "MnAakkosetSamaksi", "N8"})
        EXPECT_FALSE(form->AsetuksetMn->actions().contains(Action(name))) << name;
    // Saving must not write keys for options this variant does not offer.
    form->MnTallennaasetuksetClick();
    EXPECT_EQ(Key("SuomalainenJarjestys"), "<none>");
    EXPECT_EQ(Key("AakkosetSamaksi"), "<none>");
}
