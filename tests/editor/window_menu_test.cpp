// The menu bar: every item in order with its name, caption, shortcut and check mark.
#include "WindowFixture.h"

#include "ZemHyphen.h"

#include <QMenuBar>

using WindowMenu = WindowFixture;

namespace {

// One row per item: indentation for submenus, then name, caption, shortcut, "[x]" when it
// carries a check mark and the hint after "?"; "-" for a separator.
void List(const QMenu* menu, const std::string& indent, std::vector<std::string>& out) {
    // Goes depth first: an item's own row is added before the rows of its submenu, so the flat
    // list keeps the order in which a user would read the opened menus.
    for (const QAction* a : menu->actions()) {
        std::string row = indent + a->objectName().toStdString();
        // A separator has no caption to compare but does have an object name, which gives rows
        // such as "  N2 -". Swapping two separators therefore shows up as a difference too.
        if (a->isSeparator()) row += " -";
        else row += " \"" + a->text().toStdString() + "\"";
        // toString() uses the portable format by default, so the row reads "Ctrl+N" whatever
        // language the key names are translated to.
        if (!a->shortcut().isEmpty()) row += " " + a->shortcut().toString().toStdString();
        // Tests whether the item can be ticked, not whether it is ticked now, so the rows do not
        // depend on the settings the window starts with.
        if (a->isCheckable()) row += " [x]";
        if (!a->statusTip().isEmpty()) row += " ? " + a->statusTip().toStdString();
        out.push_back(row);
        // menu() is null for an ordinary item, which ends the recursion. Each level adds two
        // spaces, so "mnISOKSI" under "mnKirjainkoko" starts with four.
        if (a->menu()) List(a->menu(), indent + "  ", out);
    }
}

// The titles on the bar get a row without indentation, with name and caption only, followed by the
// rows of their menu. List() uses the menu pointer at once, so each title on the bar has to own a
// menu.
std::vector<std::string> MenuRows(zem::TTextForm& form) {
    std::vector<std::string> rows;
    for (const QAction* top : form.menuBar()->actions()) {
        rows.push_back(top->objectName().toStdString() + " \"" + top->text().toStdString() + "\"");
        List(top->menu(), "  ", rows);
    }
    return rows;
}

}  // namespace

// The whole menu is compared as one list, so adding, moving or renaming an item means changing the
// same row here. Captions are compared with their "&", which makes the access key part of the
// check, and as UTF-8, so this source has to stay in UTF-8 for the Finnish letters to match.
TEST_F(WindowMenu, EveryItemAsTheMenuTableHasIt) {
    const std::vector<std::string> rows = MenuRows(*form);
    const std::vector<std::string> want = {
        "TiedostoMn \"&Tiedosto\"",
        "  MnUusi \"&Uusi\" Ctrl+N",
        "  MnAvaa \"&Avaa ...\" Ctrl+O",
        "  MnAvaauudelleen \"A&vaa uudelleen\"",
        "  MnTallenna \"&Tallenna\" Ctrl+S",
        "  MnTallennanimella \"Tallenna &nimellä ...\"",
        "  SuljeMn \"&Sulje\" Ctrl+W",
        "  N2 -",
        "  MnTulosta \"Tul&osta ...\" Ctrl+P",
        "  MnTilasto \"T&ilasto\"",
        "  N1 -",
        "  MnLopeta \"&Lopeta\"",
        "MuokkaaMn \"&Muokkaa\"",
        "  mnLeikkaa \"&Leikkaa\" Ctrl+X",
        "  mnKopioi \"K&opioi\" Ctrl+C",
        "  mnLiita \"L&iitä\" Ctrl+V",
        "  mnLiitahref \"Liitä hyperlinkkinä\" Ctrl+H ? Liitetään leikepöydältä lisäten hyperlinkin tagit",
        "  N4 -",
        "  mnEtsi \"&Etsi ...\" Ctrl+F",
        "  mnEtsiuudelleen \"Etsi &uudelleen\" F3",
        "  mnKorvaa \"&Korvaa ...\" Ctrl+K",
        "  N5 -",
        "  mnRivita \"&Rivitä\" Ctrl+R ? Rivitetään merkattu alue uudelleen.",
        "  mnYhdista \"&Yhdistä\" Ctrl+Y ? Yhdistetään merkatun alueen kappaleet riveiksi.",
        "  mnAakkosta \"&Aakkosta\" Ctrl+A ? Järjestetään merkatut rivit aakkosjärjestykseen",
        "  mnTransponoi \"&Transponoi\" Ctrl+T ? Transponoidaan merkatun alueen TSV-taulu",
        "  mnKaannaRivit \"Kää&nnä rivit\" Ctrl+B ? Käännetään merkattujen rivien jäljestys",
        "  mnKirjainkoko \"Kir&jainkoko\" ? Muutetaan merkatun alueen kirjainten koot.",
        "    mnISOKSI \"&ISOKSI\" Ctrl+Alt+I",
        "    mnPieneksi \"&pieneksi\" Ctrl+Alt+P",
        "    mnNormaaliksi \"&Normaaliksi\" Ctrl+Alt+N",
        "  N6 -",
        "  mnMerkisto \"&Merkistö\" ? Vaihdetaan tekstin merkistöä (ääkkösiä).",
        "    mnHTMLmerkit \"&HTML-merkistö\" [x]",
        "    mnDosMerkit \"&DOS-merkistö\" [x] ? Tallennetaan teksti DOS-ääkkösillä",
        "    MnUTFMerkit \"UTF-Merkistö\" [x]",
        "  mnErikoismerkki \"E&rikoismerkki\" Ctrl+Q ? Voidaan syöttää muu, kuin kirjain, esim. sivunvaihto Ctrl+L.",
        "AsetuksetMn \"A&setukset\"",
        "  MnTekstinkierratys \"Tekstin &kierrätys\" [x]",
        "  MnSarkainasteikko \"&Sarkainasteikko\" [x]",
        "  N8 -",
        "  MnOikoluku \"&Oikoluku\" [x]",
        "  MnSeuraavavirhe \"S&euraava kirjoitusvirhe\" F7",
        // without the Voikko library or its dictionary the hint says why hyphenation is missing
        "  MnTavutus \"&Tavutus\" [x] ? " + (zem::FinnishHyphenator().Available()
                                                ? std::string("Rivitys tavuttaa sanan, joka ei mahdu riville.")
                                                : zem::FinnishHyphenator().Problem()),
        "  MnSuomalainenJarjestys \"Suomalainen aakkosjärjestys\" [x] ? Aakkostus suomalaisessa järjestyksessä: "
        "Å, Ä ja Ö Z:n jälkeen.",
        "  MnAakkosetSamaksi \"Ääkköset samaksi kirjaimeksi\" [x] ? Etsintä ilman samaa kirjainkokoa pitää myös "
        "ääkkösten isot ja pienet samoina (äiti löytää Äiti).",
        "  N3 -",
        "  mnVarit \"&Värit\"",
        "    mnTekstinvari \"T&ekstin väri ...\"",
        "    mnTaustanvari \"T&austan väri ...\"",
        "    mnKaanna \"&Käännä\"",
        "    mnPaperi \"&Paperi\"",
        "    mnNegatiivi \"&Negatiivi\"",
        "  MnFontti \"&Fontti ...\"",
        "  MnSuurenna \" - suurenna   Ctrl +\"",
        "  MnPienenna \" - pienennä   Ctrl -\"",
        "  N7 -",
        "  MnTallennaasetukset \"&Tallenna asetukset\"",
        "ApuaMn \"&Apua\"",
        "  MnTietoaohjelmasta \"Tieto&a ohjelmasta\"",
    };
    // Vectors are equal only when their length and every row in order agree, so an extra item
    // fails the test just as a missing one does.
    EXPECT_EQ(rows, want);
}

// The earlier build's table: fewer items, fewer shortcuts and access keys, one hint, and the
// word count in the edit menu instead of the statistics in the file menu.
class EarlierWindowMenu : public WindowFixture {
    // The window is already built when a test body starts, so the variant has to be given through
    // this override; choosing it in the body would come too late for the menus.
    const zem::TProgramVariant& Variant() override { return zem::EarlierVariant(); }
};

// This table is written out in full and not derived from the one above, so a change to the newer
// menu that leaks into this variant is caught. Rows to watch are "MnUusi", which has no Ctrl+N
// here, and the three letter case items, which have no shortcuts.
TEST_F(EarlierWindowMenu, EveryItemAsItsOwnMenuTableHasIt) {
    const std::vector<std::string> want = {
        "TiedostoMn \"&Tiedosto\"",
        "  MnUusi \"&Uusi\"",
        "  MnAvaa \"&Avaa ...\" Ctrl+O",
        "  MnAvaauudelleen \"A&vaa uudelleen\"",
        "  MnTallenna \"&Tallenna\" Ctrl+S",
        "  MnTallennanimella \"Tallenna &nimellä ...\"",
        "  SuljeMn \"&Sulje\" Ctrl+W",
        "  N2 -",
        "  MnTulosta \"Tul&osta ...\" Ctrl+P",
        "  N1 -",
        "  MnLopeta \"&Lopeta\"",
        "MuokkaaMn \"&Muokkaa\"",
        "  mnLeikkaa \"&Leikkaa\" Ctrl+X",
        "  mnKopioi \"K&opioi\" Ctrl+C",
        "  mnLiita \"L&iitä\" Ctrl+V",
        "  N4 -",
        "  mnEtsi \"&Etsi ...\" Ctrl+F",
        "  mnKorvaa \"&Korvaa ...\" Ctrl+K",
        "  N5 -",
        "  mnRivita \"&Rivitä\" Ctrl+R",
        "  mnYhdista \"&Yhdistä\" Ctrl+Y",
        "  mnTransponoi \"&Transponoi\" Ctrl+T",
        "  mnKaannaRivit \"Kää&nnä rivit\" Ctrl+B",
        "  mnKirjainkoko \"Kirjainkoko\"",
        "    mnISOKSI \"&ISOKSI\"",
        "    mnPieneksi \"&pieneksi\"",
        "    mnNormaaliksi \"&Normaaliksi\"",
        "  N6 -",
        "  mnMerkisto \"&Merkistö\"",
        "    mnHTMLmerkit \"&HTML-merkistö\" [x]",
        "    mnDosMerkit \"&DOS-merkistö\" [x] ? Tallennetaan teksti DOS-ääkkösillä",
        "  mnErikoismerkki \"E&rikoismerkki\" Ctrl+Q",
        "  mnLaskesanat \"Laske &sanat\"",
        "AsetuksetMn \"A&setukset\"",
        "  MnTekstinkierratys \"Tekstin &kierrätys\" [x]",
        "  MnSarkainasteikko \"&Sarkainasteikko\" [x]",
        "  N3 -",
        "  mnVarit \"&Värit\"",
        "    mnTekstinvari \"T&ekstin väri ...\"",
        "    mnTaustanvari \"T&austan väri ...\"",
        "    mnKaanna \"Käännä\"",
        "    mnPaperi \"Paperi\"",
        "    mnNegatiivi \"Negatiivi\"",
        "  MnFontti \"&Fontti ...\"",
        "  N7 -",
        "  MnTallennaasetukset \"&Tallenna asetukset\"",
        "ApuaMn \"Apua\"",
        "  MnTietoaohjelmasta \"Tietoa ohjelmasta\"",
    };
    EXPECT_EQ(MenuRows(*form), want);
}

TEST_F(EarlierWindowMenu, KaannaDoesNothingAndTheMissingItemsTakeNoKeys) {
    // Both colours are read before the trigger, since the test has no fixed values to expect: it
    // only demands that they are the same afterwards.
    const QColor text = form->Memo->FontColor(), background = form->Memo->BackgroundColor();
    Action("mnKaanna")->trigger();
    EXPECT_EQ(form->Memo->FontColor(), text);
    EXPECT_EQ(form->Memo->BackgroundColor(), background);

    // Ctrl+A is no sort and Ctrl+H no hyperlink paste here: the selected lines stay as they are.
    form->Memo->SetText("b\r\na");
    // The whole text is selected so that a key which did work would leave a trace: "b\r\na" sorted
    // is "a\r\nb", and a paste would replace the selection. Without a selection the sort changes
    // nothing in any variant, and the check would prove little.
    form->Memo->SetSelStart(0);
    form->Memo->SetSelLength(form->Memo->Length());
    for (Qt::Key key : {Qt::Key_A, Qt::Key_H}) {
        Key(key, Qt::ControlModifier);
        EXPECT_EQ(form->Memo->Text(), "b\r\na");
    }
}

// QAction flips a checkable item by itself before it emits triggered(). A handler that simply
// inverted the mark once more would bring it back to where it was, and the item would seem dead.
TEST_F(WindowMenu, CheckMarksAreTheHandlersToSet) {
    // Triggering a ticked item runs its handler on the tick as it was: the ruler item inverts it
    // once, not twice.
    for (bool before : {false, true}) {
        // setChecked() emits toggled() but not triggered(), so this only sets the starting point
        // and does not count as a use of the item. In the second round it changes nothing, as the
        // first round already left the mark on.
        form->MnSarkainasteikko->setChecked(before);
        form->MnSarkainasteikko->trigger();
        EXPECT_EQ(form->MnSarkainasteikko->isChecked(), !before);
        // The tick and the ruler have to agree: ticked means a panel with some height, unticked
        // means height 0. Checking the mark alone would miss a handler that sets it without
        // showing or hiding the panel.
        EXPECT_EQ(form->TabPanel->height() > 0, !before);
    }
}
