// The menu bar: every item in order with its name, caption, shortcut and check mark.
#include "WindowFixture.h"

#include <QMenuBar>

using WindowMenu = WindowFixture;

namespace {

// One row per item: indentation for submenus, then name, caption, shortcut and "[x]" when it
// carries a check mark; "-" for a separator.
void List(const QMenu* menu, const std::string& indent, std::vector<std::string>& out) {
    for (const QAction* a : menu->actions()) {
        std::string row = indent + a->objectName().toStdString();
        if (a->isSeparator()) row += " -";
        else row += " \"" + a->text().toStdString() + "\"";
        if (!a->shortcut().isEmpty()) row += " " + a->shortcut().toString().toStdString();
        if (a->isCheckable()) row += " [x]";
        out.push_back(row);
        if (a->menu()) List(a->menu(), indent + "  ", out);
    }
}

}  // namespace

TEST_F(WindowMenu, EveryItemAsTheMenuTableHasIt) {
    std::vector<std::string> rows;
    for (const QAction* top : form->menuBar()->actions()) {
        rows.push_back(top->objectName().toStdString() + " \"" + top->text().toStdString() + "\"");
        List(top->menu(), "  ", rows);
    }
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
        "  mnLiitahref \"Liitä hyperlinkkinä\" Ctrl+H",
        "  N4 -",
        "  mnEtsi \"&Etsi ...\" Ctrl+F",
        "  mnEtsiuudelleen \"Etsi &uudelleen\" F3",
        "  mnKorvaa \"&Korvaa ...\" Ctrl+K",
        "  N5 -",
        "  mnRivita \"&Rivitä\" Ctrl+R",
        "  mnYhdista \"&Yhdistä\" Ctrl+Y",
        "  mnAakkosta \"&Aakkosta\" Ctrl+A",
        "  mnTransponoi \"&Transponoi\" Ctrl+T",
        "  mnKaannaRivit \"Kää&nnä rivit\" Ctrl+B",
        "  mnKirjainkoko \"Kir&jainkoko\"",
        "    mnISOKSI \"&ISOKSI\" Ctrl+Alt+I",
        "    mnPieneksi \"&pieneksi\" Ctrl+Alt+P",
        "    mnNormaaliksi \"&Normaaliksi\" Ctrl+Alt+N",
        "  N6 -",
        "  mnMerkisto \"&Merkistö\"",
        "    mnHTMLmerkit \"&HTML-merkistö\" [x]",
        "    mnDosMerkit \"&DOS-merkistö\" [x]",
        "    MnUTFMerkit \"UTF-Merkistö\" [x]",
        "  mnErikoismerkki \"E&rikoismerkki\" Ctrl+Q",
        "AsetuksetMn \"A&setukset\"",
        "  MnTekstinkierratys \"Tekstin &kierrätys\" [x]",
        "  MnSarkainasteikko \"&Sarkainasteikko\" [x]",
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
    EXPECT_EQ(rows, want);
}

TEST_F(WindowMenu, CheckMarksAreTheHandlersToSet) {
    // Triggering a ticked item runs its handler on the tick as it was: the ruler item inverts it
    // once, not twice.
    for (bool before : {false, true}) {
        form->MnSarkainasteikko->setChecked(before);
        form->MnSarkainasteikko->trigger();
        EXPECT_EQ(form->MnSarkainasteikko->isChecked(), !before);
        EXPECT_EQ(form->TabPanel->height() > 0, !before);
    }
}
