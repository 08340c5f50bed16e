// TTextForm: the menu bar. Every item carries its name as objectName and runs its handler.
#include "Zemed_edt.h"

#include "ZemApplication.h"
#include "ZemCodec.h"
#include "ZemHyphen.h"
#include "Zemed_edt_texts.h"
#include "ZemSpelling_texts.h"

#include <QMenuBar>

namespace zem {

using platform::Utf8;

namespace {

using Handler = void (TTextForm::*)();

// The caption as the variant's table has it: without its access key when listed.
QString MenuCaption(const TMenuDifferences& diff, const char* name, const char* caption) {
    // Captions are UTF-8 literals, as they hold Finnish letters; the object names are plain ASCII
    // and go through fromLatin1.
    QString text = Utf8(caption);
    // Every ampersand goes, not just the first: "&Avaa ..." becomes "Avaa ...". A doubled "&&",
    // which Qt shows as one ampersand, would vanish as well.
    if (diff.withoutAccessKey.count(name)) text.remove(QLatin1Char('&'));
    return text;
}

// With `into` given, the menu opens from an item of that menu; with null it goes on the bar
// itself, and `bar` is used only then. The returned menu belongs to its Qt parent and must not be
// deleted by the caller.
QMenu* SubMenu(const TMenuDifferences& diff, QMenuBar* bar, QMenu* into, const char* name, const char* caption,
               const char* hint = nullptr) {
    const QString text = MenuCaption(diff, name, caption);
    QMenu* menu = into ? into->addMenu(text) : bar->addMenu(text);
    menu->setObjectName(QString::fromLatin1(name));
    // A QMenu and the action that opens it are two objects. Both get the name, so a search by name
    // must also give the type it wants.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    // A hint is set when the variant shows hints in general or keeps this one by name. It belongs
    // to the action, because that is what the user points at in the parent menu.
    if (hint && (diff.hints || diff.hintsKept.count(name))) menu->menuAction()->setStatusTip(Utf8(hint));
    return menu;
}

}  // namespace

// Fills the menu and action fields that the rest of the form uses without a null test, such as
// mnDosMerkit in NewDocument and MnAvaauudelleen in AddRecent. It therefore has to run before any
// document is made or loaded. Menus and items appear in the order of the calls below.
void TTextForm::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    // The handler owns a check mark: Qt's own toggling on trigger is undone first.
    // The variant's table may leave an item out (it still exists, unseen and without a shortcut,
    // so the handlers need not ask), or drop its shortcut, access key, hint or handler.
    const TMenuDifferences& diff = Variant.menu;
    // `diff` is captured by reference, which is enough as this lambda is used only during
    // CreateMenus. The lambdas connected inside it run much later, so they hold copies of
    // `handler` and `a`.
    auto item = [this, &diff](QMenu* menu, const char* name, const char* caption, QKeySequence shortcut,
                              Handler handler, bool checkable = false, const char* hint = nullptr) {
        QAction* a = menu->addAction(MenuCaption(diff, name, caption));
        a->setObjectName(QString::fromLatin1(name));
        if (diff.missing.count(name)) {
            // removeAction takes the action off the menu without deleting it; the menu stays its
            // parent and frees it. The early return also skips setCheckable and connect, so a
            // left-out item never becomes checkable and runs nothing.
            menu->removeAction(a);
            return a;
        }
        if (!diff.withoutShortcut.count(name)) a->setShortcut(shortcut);
        if (hint && (diff.hints || diff.hintsKept.count(name))) a->setStatusTip(Utf8(hint));
        // Such an item stays visible with its shortcut and hint, but returns before setCheckable
        // and connect: choosing it does nothing, and it can't be ticked by a click.
        if (diff.withoutHandler.count(name)) return a;
        if (checkable) {
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, a, handler](bool checked) {
                // `checked` is the state after Qt's toggle, so its opposite is what the user saw.
                // Choosing an unticked DOS item arrives as true and is set back to false;
                // SwitchCharForm then finds it unticked, offers the conversion to editing and
                // ticks it only if that is accepted. Left toggled, it would ask about the way back
                // instead. setChecked does not emit triggered, so this does not recurse.
                a->setChecked(!checked);
                platform::RunCommand([this, handler] { (this->*handler)(); });
            });
        } else {
            connect(a, &QAction::triggered, this,
                    [this, handler] { platform::RunCommand([this, handler] { (this->*handler)(); }); });
        }
        return a;
    };
    auto separator = [](QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QString::fromLatin1(name)); };
    // An empty sequence gives the item no shortcut.
    const QKeySequence none;
    auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    auto ctrlAlt = [](Qt::Key key) { return QKeySequence(Qt::CTRL | Qt::ALT | key); };

    TiedostoMn = SubMenu(diff, bar, nullptr, "TiedostoMn", "&Tiedosto");
    MnUusi = item(TiedostoMn, "MnUusi", "&Uusi", ctrl(Qt::Key_N), &TTextForm::MnUusiClick);
    MnAvaa = item(TiedostoMn, "MnAvaa", "&Avaa ...", ctrl(Qt::Key_O), &TTextForm::MnAvaaClick);
    // AddRecent reads a path from each action here, then removes them all and adds the list anew.
    // A fixed item placed in this submenu would be taken for a path and lost.
    MnAvaauudelleen = SubMenu(diff, bar, TiedostoMn, "MnAvaauudelleen", "A&vaa uudelleen");
    // An empty submenu popped up under X stays stuck and never opens again: it is enabled only
    // while it has files (AddRecent).
    MnAvaauudelleen->menuAction()->setEnabled(false);
    MnTallenna = item(TiedostoMn, "MnTallenna", "&Tallenna", ctrl(Qt::Key_S), &TTextForm::MnTallennaClick);
    MnTallennanimella = item(TiedostoMn, "MnTallennanimella", "Tallenna &nimellä ...", none,
                             &TTextForm::MnTallennanimellaClick);
    SuljeMn = item(TiedostoMn, "SuljeMn", "&Sulje", ctrl(Qt::Key_W), &TTextForm::SuljeMnClick);
    separator(TiedostoMn, "N2");
    MnTulosta = item(TiedostoMn, "MnTulosta", "Tul&osta ...", ctrl(Qt::Key_P), &TTextForm::MnTulostaClick);
    MnTilasto = item(TiedostoMn, "MnTilasto", "T&ilasto", none, &TTextForm::MnTilastoClick);
    separator(TiedostoMn, "N1");
    MnLopeta = item(TiedostoMn, "MnLopeta", "&Lopeta", none, &TTextForm::MnLopetaClick);

    MuokkaaMn = SubMenu(diff, bar, nullptr, "MuokkaaMn", "&Muokkaa");
    mnLeikkaa = item(MuokkaaMn, "mnLeikkaa", "&Leikkaa", ctrl(Qt::Key_X), &TTextForm::mnLeikkaaClick);
    mnKopioi = item(MuokkaaMn, "mnKopioi", "K&opioi", ctrl(Qt::Key_C), &TTextForm::mnKopioiClick);
    mnLiita = item(MuokkaaMn, "mnLiita", "L&iitä", ctrl(Qt::Key_V), &TTextForm::mnLiitaClick);
    mnLiitahref = item(MuokkaaMn, "mnLiitahref", "Liitä hyperlinkkinä", ctrl(Qt::Key_H), &TTextForm::mnLiitahrefClick,
                       false, "Liitetään leikepöydältä lisäten hyperlinkin tagit");
    separator(MuokkaaMn, "N4");
    mnEtsi = item(MuokkaaMn, "mnEtsi", "&Etsi ...", ctrl(Qt::Key_F), &TTextForm::mnEtsiClick);
    mnEtsiuudelleen = item(MuokkaaMn, "mnEtsiuudelleen", "Etsi &uudelleen", QKeySequence(Qt::Key_F3),
                           &TTextForm::mnEtsiuudelleenClick);
    mnKorvaa = item(MuokkaaMn, "mnKorvaa", "&Korvaa ...", ctrl(Qt::Key_K), &TTextForm::mnKorvaaClick);
    separator(MuokkaaMn, "N5");
    mnRivita = item(MuokkaaMn, "mnRivita", "&Rivitä", ctrl(Qt::Key_R), &TTextForm::mnRivitaClick, false,
                    "Rivitetään merkattu alue uudelleen.");
    mnYhdista = item(MuokkaaMn, "mnYhdista", "&Yhdistä", ctrl(Qt::Key_Y), &TTextForm::mnYhdistaClick, false,
                     "Yhdistetään merkatun alueen kappaleet riveiksi.");
    // Ctrl+A sorts here and Ctrl+Y above joins, instead of the customary select all and redo. Each
    // key may serve one item only: Qt triggers neither of two actions that share a shortcut in the
    // same window.
    mnAakkosta = item(MuokkaaMn, "mnAakkosta", "&Aakkosta", ctrl(Qt::Key_A), &TTextForm::mnAakkostaClick, false,
                      "Järjestetään merkatut rivit aakkosjärjestykseen");
    mnTransponoi = item(MuokkaaMn, "mnTransponoi", "&Transponoi", ctrl(Qt::Key_T), &TTextForm::mnTransponoiClick,
                        false, "Transponoidaan merkatun alueen TSV-taulu");
    mnKaannaRivit = item(MuokkaaMn, "mnKaannaRivit", "Kää&nnä rivit", ctrl(Qt::Key_B), &TTextForm::mnKaannaRivitClick,
                         false, "Käännetään merkattujen rivien jäljestys");
    mnKirjainkoko = SubMenu(diff, bar, MuokkaaMn, "mnKirjainkoko", "Kir&jainkoko",
                            "Muutetaan merkatun alueen kirjainten koot.");
    mnISOKSI = item(mnKirjainkoko, "mnISOKSI", "&ISOKSI", ctrlAlt(Qt::Key_I), &TTextForm::mnISOKSIClick);
    mnPieneksi = item(mnKirjainkoko, "mnPieneksi", "&pieneksi", ctrlAlt(Qt::Key_P), &TTextForm::mnPieneksiClick);
    mnNormaaliksi = item(mnKirjainkoko, "mnNormaaliksi", "&Normaaliksi", ctrlAlt(Qt::Key_N),
                         &TTextForm::mnNormaaliksiClick);
    separator(MuokkaaMn, "N6");
    mnMerkisto = SubMenu(diff, bar, MuokkaaMn, "mnMerkisto", "&Merkistö",
                         "Vaihdetaan tekstin merkistöä (ääkkösiä).");
    // These three ticks exclude each other through SwitchCharForm, not through a QActionGroup,
    // since all three may also be off. They are more than display: SaveFile picks the form to
    // write from them, and SaveDocumentState stores them for each tab.
    mnHTMLmerkit = item(mnMerkisto, "mnHTMLmerkit", "&HTML-merkistö", none, &TTextForm::mnHTMLmerkitClick, true);
    mnDosMerkit = item(mnMerkisto, "mnDosMerkit", "&DOS-merkistö", none, &TTextForm::mnDosMerkitClick, true,
                       "Tallennetaan teksti DOS-ääkkösillä");
    MnUTFMerkit = item(mnMerkisto, "MnUTFMerkit", "UTF-Merkistö", none, &TTextForm::MnUTFMerkitClick, true);
    // The first choice only sets FSpecialPending; a second one while it is still set is passed to
    // MemoKeyDown as Ctrl+Q itself.
    mnErikoismerkki = item(MuokkaaMn, "mnErikoismerkki", "E&rikoismerkki", ctrl(Qt::Key_Q),
                           &TTextForm::mnErikoismerkkiClick, false,
                           "Voidaan syöttää muu, kuin kirjain, esim. sivunvaihto Ctrl+L.");
    // Unlike an item listed in `missing`, this one is not created at all and its field is not
    // assigned, so code that uses mnLaskesanat has to check wordCountItem first.
    if (diff.wordCountItem)
        mnLaskesanat = item(MuokkaaMn, "mnLaskesanat", "Laske &sanat", none, &TTextForm::mnLaskesanatClick);

    AsetuksetMn = SubMenu(diff, bar, nullptr, "AsetuksetMn", "A&setukset");
    // aboutToShow comes before the menu is drawn, so what the handler changes in it is seen at
    // this opening.
    connect(AsetuksetMn, &QMenu::aboutToShow, this, [this] { platform::RunCommand([this] { AsetuksetMnClick(); }); });
    MnTekstinkierratys = item(AsetuksetMn, "MnTekstinkierratys", "Tekstin &kierrätys", none,
                              &TTextForm::MnTekstinkierratysClick, true);
    MnSarkainasteikko = item(AsetuksetMn, "MnSarkainasteikko", "&Sarkainasteikko", none,
                             &TTextForm::MnSarkainasteikkoClick, true);
    // Separators do not pass through the test in `item`, so N8 is checked here. Listing another
    // separator's name in `missing` has no effect.
    if (!diff.missing.count("N8")) separator(AsetuksetMn, "N8");
    MnOikoluku = item(AsetuksetMn, "MnOikoluku", platform::spelling_texts::kSpellingItem, none,
                      &TTextForm::MnOikolukuClick, true);
    MnSeuraavavirhe = item(AsetuksetMn, "MnSeuraavavirhe", platform::spelling_texts::kNextErrorItem,
                           QKeySequence(Qt::Key_F7), &TTextForm::MnSeuraavavirheClick);
    MnTavutus = item(AsetuksetMn, "MnTavutus", "&Tavutus", none, &TTextForm::MnTavutusClick, true,
                     texts::kHyphenationHint);
    // Without the library or its dictionary the item stays, disabled, and its hint says why.
    if (const TFinnishHyphenator& hyphenator = FinnishHyphenator(); !hyphenator.Available()) {
        MnTavutus->setEnabled(false);
        // This replaces the hint given above, and is set even when the variant shows no hints.
        MnTavutus->setStatusTip(Utf8(hyphenator.Problem()));
        MnTavutus->setToolTip(Utf8(hyphenator.Problem()));
    }
    // SortSelection reads this tick at each sort: ticked, it passes TTextOrder::Finnish, otherwise
    // the lines get the default order.
    MnSuomalainenJarjestys = item(AsetuksetMn, "MnSuomalainenJarjestys", "Suomalainen aakkosjärjestys", none,
                                  &TTextForm::MnSuomalainenJarjestysClick, true, texts::kFinnishOrderHint);
    MnAakkosetSamaksi = item(AsetuksetMn, "MnAakkosetSamaksi", "Ääkköset samaksi kirjaimeksi", none,
                             &TTextForm::MnAakkosetSamaksiClick, true, texts::kFinnishFoldHint);
    separator(AsetuksetMn, "N3");
    mnVarit = SubMenu(diff, bar, AsetuksetMn, "mnVarit", "&Värit");
    mnTekstinvari = item(mnVarit, "mnTekstinvari", "T&ekstin väri ...", none, &TTextForm::mnTekstinvariClick);
    mnTaustanvari = item(mnVarit, "mnTaustanvari", "T&austan väri ...", none, &TTextForm::mnTaustanvariClick);
    mnKaanna = item(mnVarit, "mnKaanna", "&Käännä", none, &TTextForm::mnKaannaClick);
    mnPaperi = item(mnVarit, "mnPaperi", "&Paperi", none, &TTextForm::mnPaperiClick);
    mnNegatiivi = item(mnVarit, "mnNegatiivi", "&Negatiivi", none, &TTextForm::mnNegatiiviClick);
    MnFontti = item(AsetuksetMn, "MnFontti", "&Fontti ...", none, &TTextForm::MnFonttiClick);
    // Ctrl with plus or minus reaches these through the memo's key handler.
    MnSuurenna = item(AsetuksetMn, "MnSuurenna", " - suurenna   Ctrl +", none, &TTextForm::MnSuurennaClick);
    // Both size commands step by a tenth of the current size, at least one point, so they do not
    // always undo each other: 30 shrinks to 27, which grows to 29. Shrinking stops at 4 points, as
    // a size below 5 is left alone.
    MnPienenna = item(AsetuksetMn, "MnPienenna", " - pienennä   Ctrl -", none, &TTextForm::MnPienennaClick);
    separator(AsetuksetMn, "N7");
    MnTallennaasetukset = item(AsetuksetMn, "MnTallennaasetukset", "&Tallenna asetukset", none,
                               &TTextForm::MnTallennaasetuksetClick);

    ApuaMn = SubMenu(diff, bar, nullptr, "ApuaMn", "&Apua");
    MnTietoaohjelmasta = item(ApuaMn, "MnTietoaohjelmasta", "Tieto&a ohjelmasta", none,
                              &TTextForm::MnTietoaohjelmastaClick);
}

}  // namespace zem
