// The print settings dialog through its real widgets: start-up from the settings, the limits of
// each target, OK and Peru, bad values, the largest limits and their labels.
#include "PrintFixture.h"

#include <QDir>
#include <algorithm>
#include <QKeyEvent>

using zem::IDOK;

namespace {

// The settings text holds only an unrelated section, so each value checked here is a default that
// the dialog supplies itself. Create() builds the dialog without showing it, and both the fields
// and the edits must already be filled at that point.
TEST_F(DialogFixture, StartsWithTheDefaultsWithoutAPrintSection) {
    Settings("[Zem-Editori]\nTabs=1\n");
    Create();
    EXPECT_EQ(Text(dialog->edFonttikoko), "12");
    EXPECT_FALSE(dialog->cbAutoMargin->isChecked());
    EXPECT_TRUE(dialog->ASCIIRadio->isChecked());
    EXPECT_FALSE(dialog->WinRadio->isChecked());
    EXPECT_EQ(dialog->WinRadio->text().toStdString(), "");  // no printer installed
    EXPECT_EQ(dialog->cbDev->currentText().toStdString(), "PRN");
    // The numbers stand in the order in which a margins key stores them, Vasen, Oikea, Yla, Ala,
    // with Palstat added at the end. The edits checked next must show the same values as the
    // fields.
    EXPECT_EQ((std::vector<int>{dialog->Vasen, dialog->Oikea, dialog->Yla, dialog->Ala, dialog->Palstat}),
              (std::vector<int>{0, 80, 0, 72, 1}));
    EXPECT_EQ((std::vector<std::string>{Text(dialog->edVasen), Text(dialog->edOikea), Text(dialog->edYla),
                                        Text(dialog->edAla), Text(dialog->edPalstat)}),
              (std::vector<std::string>{"0", "80", "0", "72", "1"}));
    EXPECT_FALSE(dialog->isVisible());
}

// Each case stores limits under two keys, Oikea 70 for the stored printer and Oikea 60 for PRN, so
// the Oikea that the dialog ends up with tells which key it read. 80 means that it found neither
// and kept the default.
TEST_F(DialogFixture, MethodAndStoredPrinterChooseTheTarget) {
    struct Case {
        const char* name;
        std::vector<std::string> printers;
        std::string method, stored;
        bool windows;
        std::string selected;
    } cases[] = {
        {"lower-case ascii means the printer", {"Oma", "Toinen"}, "ascii", "Toinen", true, "Toinen"},
        {"ASCII exactly", {"Oma", "Toinen"}, "ASCII", "Toinen", false, "Toinen"},
        {"a stored printer no longer installed: the default", {"Oma", "Toinen"}, "GDI", "Poistettu", true, "Oma"},
        {"no printer: plain text", {}, "GDI", "Oma", false, ""},
        {"printers but no default: the first", {"Eka", "Toka"}, "GDI", "", true, "Eka"},
    };
    for (const Case& c : cases) {
        // "Oma" is the default printer only where it is installed. The last case lists two other
        // printers and so has no default, which makes the dialog fall back to the first name.
        const bool hasOma = std::find(c.printers.begin(), c.printers.end(), "Oma") != c.printers.end();
        Installed(c.printers, hasOma ? "Oma" : "");
        Settings("[Print]\nMethod=" + c.method + "\nGDIDevice=" + c.stored + "\nMargins-" + c.stored +
                 "=4,70,1,50\nMargins-PRN=2,60,3,40\n");
        // The printers and the settings have to be in place before this call, because the dialog
        // chooses its target while it is being built.
        Create();
        EXPECT_EQ(dialog->WinRadio->isChecked(), c.windows) << c.name;
        EXPECT_NE(dialog->ASCIIRadio->isChecked(), c.windows) << c.name;
        EXPECT_EQ(dialog->WinCaption(), c.selected) << c.name;
        EXPECT_EQ(printer.selected, c.printers.empty() ? "" : c.selected) << c.name;
        // The chosen target's limits are loaded.
        const bool storedLimits = c.windows && c.selected == c.stored;
        // With "Toinen" both stored and selected the result is 70. With "Poistettu" stored but
        // "Oma" selected it is 80, since limits kept under one printer's name are not used for
        // another. Plain text gives 60 from Margins-PRN, whichever printer is stored.
        EXPECT_EQ(dialog->Oikea, storedLimits ? 70 : c.windows ? 80 : 60) << c.name;
        dialog.reset();
        // The fixture's printer outlives the dialog of one case. A name left in it could be taken
        // for a selection in the next case, above all in the one without printers, which expects
        // an empty name.
        printer.selected.clear();
    }
}

TEST_F(DialogFixture, EachDeviceHasItsOwnLimitsAndOkStoresThem) {
    Settings("[Print]\nMargins-LPT1=1,66,3,33\n");
    Create();
    // Changing the device text is enough to load that device's limits, even while the dialog is
    // not shown.
    dialog->cbDev->setEditText(QStringLiteral("LPT1"));
    EXPECT_EQ((std::vector<int>{dialog->Vasen, dialog->Oikea, dialog->Yla, dialog->Ala}),
              (std::vector<int>{1, 66, 3, 33}));
    EXPECT_EQ(Text(dialog->edOikea), "66");
    EXPECT_EQ(Show([&] {
                  dialog->edYla->setText(QStringLiteral("2"));
                  dialog->edAla->setText(QStringLiteral("60"));
                  dialog->edVasen->setText(QStringLiteral("5"));
                  dialog->edOikea->setText(QStringLiteral("75"));
                  QTest::mouseClick(dialog->OKbn, Qt::LeftButton);
              }),
              QDialog::Accepted);
    // The edits were filled as Yla 2, Ala 60, Vasen 5, Oikea 75, but the key keeps the order
    // Vasen, Oikea, Yla, Ala.
    EXPECT_EQ(Ini("Margins-LPT1"), "5,75,2,60");
    EXPECT_EQ(dialog->Kohde, "LPT1");
    EXPECT_EQ(Ini("FontSize"), "12");
    EXPECT_EQ(Ini("AutoMargin"), "0");
    EXPECT_EQ(Ini("Method"), "ASCII");
    EXPECT_EQ(Ini("ASCIIDevice"), "LPT1");
    // An empty text here means that the key is written with no value, as no printer is installed.
    // For a key that does not exist Ini() gives "<missing>".
    EXPECT_EQ(Ini("GDIDevice"), "");
    // Back to PRN: its own (default) limits.
    dialog->cbDev->setEditText(QStringLiteral("PRN"));
    EXPECT_EQ(dialog->Oikea, 80);
}

// Peru, Escape and closing the window all end with Rejected, so the result code cannot tell them
// apart. The difference shows in the settings and in Ala: the first two take over the edits and
// store them, the last leaves both as they were.
TEST_F(DialogFixture, PeruAndEscapeStoreTheSettingsTheTitleBarDoesNot) {
    Installed({"Oma"}, "Oma");
    Create();
    EXPECT_EQ(Show([&] {
                  dialog->WinRadio->click();
                  dialog->edAla->setText(QStringLiteral("20"));
                  QTest::mouseClick(dialog->PeruBn, Qt::LeftButton);
              }),
              QDialog::Rejected);
    EXPECT_EQ(Ini("Method"), "GDI");
    EXPECT_EQ(Ini("GDIDevice"), "Oma");
    EXPECT_EQ(Ini("Margins-Oma"), "0,80,0,20");
    EXPECT_EQ(dialog->Ala, 20);

    EXPECT_EQ(Show([&] {
                  dialog->edAla->setText(QStringLiteral("25"));
                  QTest::keyClick(dialog.get(), Qt::Key_Escape);
              }),
              QDialog::Rejected);
    EXPECT_EQ(Ini("Margins-Oma"), "0,80,0,25");

    // 28 stays in the edit alone. Ala and the stored key still hold the 25 that Escape saved.
    EXPECT_EQ(Show([&] {
                  dialog->edAla->setText(QStringLiteral("28"));
                  dialog->close();
              }),
              QDialog::Rejected);
    EXPECT_EQ(Ini("Margins-Oma"), "0,80,0,25");
    EXPECT_EQ(dialog->Ala, 25);
    // The stored settings come back at the next start.
    dialog.reset();
    // A new dialog reads the settings again, so these checks prove that the target and the limits
    // were really stored and not just remembered by the old object.
    Create();
    EXPECT_TRUE(dialog->WinRadio->isChecked());
    EXPECT_EQ(dialog->Ala, 25);
}

// The edits are taken over in the order Yla, Ala, Vasen, Oikea, Palstat, and reading stops at the
// first negative one. Yla becomes 3, Ala keeps 72, and the valid 90 and 2 after it are not read.
// The dialog still closes as accepted.
TEST_F(DialogFixture, ANegativeValueIsRefusedWithTheLaterFieldsKept) {
    Create();
    // The answer to the message box is queued before the dialog opens, because the box appears
    // while Show() is still running.
    prompts.Box(IDOK);
    EXPECT_EQ(Show([&] {
                  dialog->edYla->setText(QStringLiteral("3"));
                  dialog->edAla->setText(QStringLiteral("-1"));
                  dialog->edOikea->setText(QStringLiteral("90"));
                  dialog->edPalstat->setText(QStringLiteral("2"));
                  dialog->OKbn->click();
              }),
              QDialog::Accepted);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].caption, "Virhe!");
    EXPECT_EQ(prompts.asked[0].text, "Virheellinen arvo!");
    EXPECT_EQ((std::vector<int>{dialog->Yla, dialog->Ala, dialog->Vasen, dialog->Oikea, dialog->Palstat}),
              (std::vector<int>{3, 72, 0, 80, 1}));
    EXPECT_EQ(Ini("Margins-PRN"), "0,80,3,72");  // stored anyway
    // Text that is no number reads as 0 and is accepted.
    Show([&] {
        dialog->edAla->setText(QStringLiteral("abc"));
        dialog->OKbn->click();
    });
    EXPECT_EQ(dialog->Ala, 0);
}

TEST_F(DialogFixture, AutomaticLimitsAndLabels) {
    struct Case {
        const char* name;
        bool windows, proportional, automatic;
        std::string edAla, edOikea, maxY, maxX, unit;
        bool palstatEnabled;
    } cases[] = {
        {"plain text, automatic", false, false, true, "72", "80", "max 72", "max 80", "mrk", true},
        // 6600 / 200 / 1.04 = 31.7; 4950 / 100 = 49. A larger edAla is lowered even without automatic limits.
        {"fixed-pitch printer", true, false, false, "31", "80", "max 31", "max 49", "mrk", true},
        {"fixed-pitch printer, automatic", true, false, true, "31", "49", "max 31", "max 49", "mrk", true},
        // The page in millimetres at the printer's own resolution (50 units a millimetre here):
        // 6600 / 50 = 132 high, 4950 / 50 = 99 wide.
        {"proportional printer", true, true, false, "31", "80", "max 31 mrk", "132x99 mm",
         "mrk (suht. fontti, oikea raja ei käytössä)", false},
    };
    // The millimetre label of the proportional case depends on this resolution; the row and
    // character counts come from the font's measures instead.
    printer.unitsPerMm = 50;
    for (const Case& c : cases) {
        Installed({"Oma"}, "Oma");
        printer.proportional = c.proportional;
        Settings(std::string("[Print]\nMethod=") + (c.windows ? "GDI" : "ASCII") +
                 "\nAutoMargin=" + (c.automatic ? "1" : "0") + "\nFontSize=10\n");
        Create();
        EXPECT_EQ(dialog->cbAutoMargin->isChecked(), c.automatic);
        Show([&] {
            EXPECT_EQ(Text(dialog->edAla), c.edAla) << c.name;
            // Without automatic limits the fixed-pitch printer keeps Oikea at 80 although its page
            // holds 49 characters; just Ala is lowered, from the default 72 to 31. With automatic
            // limits Oikea drops to 49 as well.
            EXPECT_EQ(Text(dialog->edOikea), c.edOikea) << c.name;
            EXPECT_EQ(Label(dialog->lbMaxY), c.maxY) << c.name;
            EXPECT_EQ(Label(dialog->lbMaxX), c.maxX) << c.name;
            EXPECT_EQ(Label(dialog->lbMittaYks), c.unit) << c.name;
            EXPECT_EQ(dialog->edPalstat->isEnabled(), c.palstatEnabled) << c.name;
            EXPECT_EQ(dialog->edFonttikoko->isEnabled(), c.windows) << c.name;
            dialog->reject();
        });
        // The size from the settings must reach the printer's font, since the limits are computed
        // from that font.
        if (c.windows) EXPECT_EQ(printer.font.pointSize(), 10) << c.name;
        dialog.reset();
    }
}

TEST_F(DialogFixture, FontSizeThatIsNoNumberBecomes12WhenItLosesTheFocus) {
    Installed({"Oma"}, "Oma");
    Settings("[Print]\nMethod=GDI\n");
    Create();
    for (const char* typed : {"abc", "0", " 14x"}) {
        Show([&] {
            // Qt delivers focus changes to the widgets of the active window. Without this call
            // moving the focus would not make the edit see that it was left, and its text would
            // stay uncorrected.
            QApplication::setActiveWindow(dialog.get());
            dialog->edFonttikoko->setFocus();
            dialog->edFonttikoko->setText(QString::fromLatin1(typed));
            dialog->edYla->setFocus();  // leaving the edit
            // Reading skips the leading space and stops at the first character that is no digit,
            // so " 14x" becomes 14. "abc" reads as 0, and 0 is replaced by 12 just as a typed "0"
            // is.
            EXPECT_EQ(Text(dialog->edFonttikoko), std::string(typed) == " 14x" ? "14" : "12") << typed;
            dialog->reject();
        });
    }
}

TEST_F(DialogFixture, PrinterSetupShowsTheChosenPrinterWithoutLoadingItsLimits) {
    Installed({"Oma", "Toinen"}, "Oma");
    Settings("[Print]\nMethod=GDI\nMargins-Toinen=9,99,9,99\n");
    Create();
    prompts.Setup(std::string("Toinen"));
    Show([&] {
        dialog->PrinterSetupBtn->click();
        dialog->reject();
    });
    EXPECT_EQ(prompts.asked.back().kind, zem::platform::TScriptedPrompts::Kind::PrinterSetup);
    EXPECT_EQ(dialog->WinCaption(), "Toinen");
    EXPECT_EQ(printer.selected, "Toinen");
    // Margins-Toinen holds 99 for Oikea. The 80 shows that the limits of "Oma", here the defaults,
    // stay in force after the setup dialog has changed the printer.
    EXPECT_EQ(dialog->Oikea, 80);
}

TEST_F(DialogFixture, ControlsTabOrderAndButtons) {
    Create();
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Tulosta");
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());  // fixed; its size follows the font
    EXPECT_TRUE(dialog->OKbn->isDefault());
    EXPECT_EQ(dialog->cbAutoMargin->toolTip().toStdString(),
              "Tulostusrajat mukautuvat tulostimen,paperin ja fontin mukaan");
    std::vector<std::string> items;
    for (int i = 0; i < dialog->cbDev->count(); ++i) items.push_back(dialog->cbDev->itemText(i).toStdString());
    // Only the first four entries and the last one are fixed; what lies between them is left open.
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + 4),
              (std::vector<std::string>{"PRN", "LPT1", "LPT2", "LPT3"}));
    EXPECT_EQ(items.back(), QDir::home().filePath(QStringLiteral("tiedosto.prn")).toStdString());

    std::vector<std::string> order;
    QWidget* w = dialog->ASCIIRadio;
    // The focus chain is a ring, so the walk ends when it is back at ASCIIRadio; the limit of 20
    // names ends it if the ring never closes there. Disabled widgets count too, which is why
    // edFonttikoko is in the list although the target is plain text.
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isWidgetType() && w->parentWidget() &&
            w->objectName().size() > 0)
            order.push_back(w->objectName().toStdString());
        w = w->nextInFocusChain();
    } while (w != dialog->ASCIIRadio && order.size() < 20);
    EXPECT_EQ(order, (std::vector<std::string>{"ASCIIRadio", "WinRadio", "cbDev", "PrinterSetupBtn", "edYla",
                                               "edVasen", "edOikea", "edAla", "edPalstat", "edFonttikoko",
                                               "cbAutoMargin", "OKbn", "PeruBn"}));
}

}  // namespace
