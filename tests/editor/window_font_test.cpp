// The font and colour commands of the settings menu: what the dialogs open on and what their
// answers change in the text and the tab ruler.
#include "WindowFixture.h"

#include <QFontInfo>

using Kind = zem::platform::TScriptedPrompts::Kind;
using WindowFont = WindowFixture;

// The dialog opens on the substitute that Qt really shows, so an answer with that family means the
// user left the family alone. The memo then keeps the name it had and takes only size and weight.
// A different family, as in the last row, replaces the name.
TEST_F(WindowFont, TheNamedFamilyStaysUntilAnotherIsPicked) {
    const QFont named = form->Memo->font();
    const QString shown = QFontInfo(named).family();
    // If the named font were installed, both names would be equal and the first two rows would
    // prove nothing.
    ASSERT_NE(shown, named.family()) << "the named font should be a substitute here";
    struct Case {
        QFont answer;
        QString family;  // the memo's afterwards
        bool bold;
        int size;
    } cases[] = {
        {QFont(shown, 14), named.family(), false, 14},
        {QFont(shown, 14, QFont::Bold), named.family(), true, 14},
        {QFont(QStringLiteral("DejaVu Sans Mono"), 12), QStringLiteral("DejaVu Sans Mono"), false, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toString().toStdString());
        prompts.Font(c.answer);
        form->MnFonttiClick();
        EXPECT_EQ(form->Memo->font().family(), c.family);
        EXPECT_EQ(form->Memo->font().bold(), c.bold);
        EXPECT_EQ(form->Memo->font().pointSize(), c.size);
    }
}

// Starting from the negative colours, OK without a colour keeps the light yellow text, OK with one
// changes the text but not the black background, and a cancelled dialog changes nothing even
// though a colour comes with it.
TEST_F(WindowFont, TheFontDialogSetsTheTextColour) {
    form->mnNegatiiviClick();
    prompts.Font(QFont(QFontInfo(form->Memo->font()).family(), 11));  // OK, no colour chosen
    form->MnFonttiClick();
    EXPECT_EQ(form->Memo->FontColor(), QColor(255, 255, 128));
    prompts.Font(QFont(QFontInfo(form->Memo->font()).family(), 11), QColor(0, 128, 0));
    form->MnFonttiClick();
    EXPECT_EQ(form->Memo->FontColor(), QColor(0, 128, 0));
    EXPECT_EQ(form->Memo->BackgroundColor(), QColor(0, 0, 0));
    prompts.Font(std::nullopt, QColor(255, 0, 0));  // cancelled: nothing changes
    form->MnFonttiClick();
    EXPECT_EQ(form->Memo->FontColor(), QColor(0, 128, 0));
}

// Qt's dialog gives its font with the style's name, which outweighs bold and italic set later.
TEST_F(WindowFont, TheRulerTakesNoStyleFromTheFont) {
    form->MnSarkainasteikkoClick();
    QFont answer(QStringLiteral("Liberation Mono"), 12, QFont::Bold, true);
    answer.setStyleName(QStringLiteral("Bold Italic"));
    prompts.Font(answer);
    form->MnFonttiClick();
    EXPECT_TRUE(QFontInfo(form->Memo->font()).bold());
    EXPECT_TRUE(QFontInfo(form->Memo->font()).italic());
    // QFontInfo describes the font actually chosen after matching, so a style name left behind
    // would show here even if the ruler's QFont itself reported neither bold nor italic.
    const QFontInfo ruler(form->TabLb->font());
    EXPECT_FALSE(ruler.bold());
    EXPECT_FALSE(ruler.italic());
    EXPECT_EQ(ruler.family().toStdString(), "Liberation Mono");
}

// Both commands open the same kind of dialog, so the caption is what tells the user which colour
// is meant. Each dialog is cancelled, and clearing the log first makes the count cover one command
// only.
TEST_F(WindowFont, EachColourDialogSaysWhichColourItChooses) {
    struct Case {
        const char* command;
        const char* caption;
    } cases[] = {{"mnTekstinvari", "Valitse tekstin väri"}, {"mnTaustanvari", "Valitse taustan väri"}};
    for (const Case& c : cases) {
        prompts.asked.clear();
        prompts.Color(std::nullopt);
        Action(c.command)->trigger();
        ASSERT_EQ(prompts.asked.size(), 1u) << c.command;
        EXPECT_EQ(prompts.asked[0].kind, Kind::Color);
        EXPECT_EQ(prompts.asked[0].caption, c.caption);
    }
}
