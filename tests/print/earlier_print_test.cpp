// The earlier build's print settings dialog and print job: its settings keys (target + "Margins",
// one "GDI" target for every printer, "ASCIIMargins" shared), its labels and control names, and
// its one-column rules (tabs always expanded, printer rows cut to `Oikea` whatever the font,
// plain-text rows never cut).
#include "CommandOutput.h"
#include "PrintFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <algorithm>
#include <cstdlib>

using zem::IDOK;

namespace {

// Dialog tests for the earlier variant. The helpers separate what the dialog has taken over
// (Fields) from what its edits show (Edits), because text typed into an edit reaches the fields
// only through OK or Peru.
class EarlierDialog : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The variant counts when the dialog is built, so it is enough to set it here, before a
        // test calls Create().
        variant = &zem::EarlierVariant();
    }
    // The order is that of a stored margins key, so {5, 75, 2, 60} matches the text "5,75,2,60".
    std::vector<int> Fields() const { return {dialog->Vasen, dialog->Oikea, dialog->Yla, dialog->Ala}; }
    // The arguments come in another order than in Fields() and in the stored keys: SetLimits("2",
    // "60", "5", "75") is stored as "5,75,2,60".
    void SetLimits(const char* yla, const char* ala, const char* vasen, const char* oikea) {
        dialog->edYla->setText(QString::fromLatin1(yla));
        dialog->edAla->setText(QString::fromLatin1(ala));
        dialog->edVasen->setText(QString::fromLatin1(vasen));
        dialog->edOikea->setText(QString::fromLatin1(oikea));
    }
    // The same order as Fields(), so that the two can be compared number by number.
    std::vector<std::string> Edits() const {
        return {Text(dialog->edVasen), Text(dialog->edOikea), Text(dialog->edYla), Text(dialog->edAla)};
    }
};

// The search goes from the target's own key to ASCIIMargins and then to the built-in 8, 80, 2, 72.
// Several cases add keys with 9,9,9,9 in the spelling of the other build or under a printer's
// name; a 9 in the result would mean that such a key was read. A method other than exactly "GDI"
// means plain text here, while in the current build only exactly "ASCII" does.
TEST_F(EarlierDialog, LimitsComeFromTheTargetsKeyElseFromTheSharedOne) {
    struct Case {
        const char* name;
        std::vector<std::string> printers;
        std::string settings;
        bool windows;
        std::vector<int> limits;  // Vasen, Oikea, Yla, Ala
    } cases[] = {
        {"the device's own key", {}, "ASCIIDevice=LPT1\nLPT1Margins=1,66,3,33\nASCIIMargins=2,60,1,40\n", false,
         {1, 66, 3, 33}},
        {"no key of its own: the shared one", {}, "ASCIIDevice=LPT1\nASCIIMargins=2,60,1,40\nMargins-LPT1=9,9,9,9\n",
         false, {2, 60, 1, 40}},
        {"neither: the first texts stay", {}, "ASCIIDevice=LPT1\nMargins-LPT1=9,9,9,9\n", false, {8, 80, 2, 72}},
        {"every printer is GDI", {"Oma"}, "Method=GDI\nGDIMargins=4,70,0,50\nOmaMargins=9,9,9,9\nMargins-Oma=9,9,9,9\n",
         true, {4, 70, 0, 50}},
        {"only GDI exactly means the printer", {"Oma"}, "Method=gdi\nGDIMargins=4,70,0,50\nPRNMargins=3,77,1,60\n",
         false, {3, 77, 1, 60}},
        {"no printer: plain text", {}, "Method=GDI\nPRNMargins=3,77,1,60\n", false, {3, 77, 1, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installed(c.printers, c.printers.empty() ? "" : c.printers.front());
        Settings("[Print]\n" + c.settings);
        Create();
        EXPECT_EQ(dialog->WinRadio->isChecked(), c.windows);
        EXPECT_EQ(Fields(), c.limits);
        // The limits are turned into text to check that the edits show the same numbers that the
        // fields hold.
        std::vector<std::string> shown;
        for (int n : c.limits) shown.push_back(std::to_string(n));
        EXPECT_EQ(Edits(), shown);
        dialog.reset();
    }
}

// All printers share the key GDIMargins, so neither the stored GDIDevice nor the name picked in
// the printer setup decides which limits are used.
TEST_F(EarlierDialog, NoPrinterNameIsStoredTheSelectedPrinterIsShown) {
    Installed({"Oma", "Toinen"}, "Oma");
    Settings("[Print]\nMethod=GDI\nGDIDevice=Toinen\n");
    Create();
    EXPECT_EQ(dialog->WinCaption(), "Oma");  // the stored name is not read
    EXPECT_EQ(printer.selected, "Oma");
    // Queued before Show(), as the setup dialog asks for its answer while the click on
    // PrinterSetupBtn is being handled.
    prompts.Setup(std::string("Toinen"));
    Show([&] {
        dialog->PrinterSetupBtn->click();
        SetLimits("1", "50", "2", "60");
        dialog->OKbn->click();
    });
    EXPECT_EQ(dialog->WinCaption(), "Toinen");
    EXPECT_EQ(Ini("GDIDevice"), "Toinen");  // left as it was
    EXPECT_EQ(Ini("GDIMargins"), "2,60,1,50");
    // The shared key is written for a printer target as well, so a plain-text device without a key
    // of its own takes over these limits later.
    EXPECT_EQ(Ini("ASCIIMargins"), "2,60,1,50");
    EXPECT_EQ(Ini("Margins-Toinen"), "<missing>");
    EXPECT_EQ(Ini("Method"), "GDI");
}

// Both buttons store the limits twice, under the target's key and under ASCIIMargins. This test
// goes through Peru; the printer test above goes through OK.
TEST_F(EarlierDialog, OkAndPeruWriteTheTargetsKeyAndTheSharedOne) {
    Create();
    dialog->cbDev->setEditText(QStringLiteral("LPT1"));
    EXPECT_EQ(Show([&] {
                  SetLimits("2", "60", "5", "75");
                  dialog->PeruBn->click();
              }),
              QDialog::Rejected);
    EXPECT_EQ(Ini("LPT1Margins"), "5,75,2,60");
    EXPECT_EQ(Ini("ASCIIMargins"), "5,75,2,60");
    EXPECT_EQ(Ini("ASCIIDevice"), "LPT1");
    EXPECT_EQ(Ini("Method"), "ASCII");
    EXPECT_EQ(Ini("FontSize"), "12");
    // These keys belong to the current build. Writing them here would change what that build reads
    // from the same settings.
    for (const char* unused : {"Margins-LPT1", "AutoMargin", "GDIDevice"}) EXPECT_EQ(Ini(unused), "<missing>") << unused;
    // Another device without limits of its own takes the shared ones.
    dialog->cbDev->setEditText(QStringLiteral("LPT2"));
    // LPT2 has no key, so it gets the 5,75,2,60 that Peru has just put into ASCIIMargins. In the
    // current build such a device goes back to the defaults instead.
    EXPECT_EQ(Fields(), (std::vector<int>{5, 75, 2, 60}));
}

// A bad value stores nothing, so it must print nothing either: OK stays on the bad field with no
// field changed, and only values the dialog shows ever reach the print.
TEST_F(EarlierDialog, ANegativeValueKeepsTheDialogOpenOnIt) {
    // With limits stored for PRN the dialog starts from 0, 80, 0, 72 and not from its built-in 8,
    // 80, 2, 72, so the later checks compare against known numbers.
    Settings("[Print]\nPRNMargins=0,80,0,72\n");
    Create();
    // The whole file is compared, so a write to any key would show, not just one to the margins.
    const std::string before = ReadFileBytes(settingsPath);
    // One answer for each of the two refused OK clicks, first for Ala and then for Palstat. The
    // third click finds no bad value and asks nothing.
    prompts.Box(IDOK);
    prompts.Box(IDOK);
    EXPECT_EQ(Show([&] {
                  dialog->cbDev->setEditText(QStringLiteral("LPT1"));  // no limits stored: they stay
                  SetLimits("3", "-1", "4", "90");
                  dialog->OKbn->click();
                  EXPECT_TRUE(dialog->isVisible());
                  EXPECT_EQ(dialog->focusWidget(), dialog->edAla);
                  // The bad text is selected, so the user's next typing replaces it.
                  EXPECT_EQ(dialog->edAla->selectedText().toStdString(), "-1");
                  // Yla 3 is valid and comes before the bad Ala, yet it is not taken over either:
                  // the values are checked as a group before one of them is assigned.
                  EXPECT_EQ(Fields(), (std::vector<int>{0, 80, 0, 72}));  // not even the top rows
                  EXPECT_EQ(ReadFileBytes(settingsPath), before);
                  dialog->edPalstat->setText(QStringLiteral("-2"));  // a later field is checked too
                  dialog->edAla->setText(QStringLiteral("60"));
                  dialog->OKbn->click();
                  EXPECT_TRUE(dialog->isVisible());
                  EXPECT_EQ(dialog->focusWidget(), dialog->edPalstat);
                  dialog->edPalstat->setText(QStringLiteral("1"));
                  dialog->OKbn->click();
              }),
              QDialog::Accepted);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].caption, "Virhe!");
    EXPECT_EQ(prompts.asked[0].text, "Virheellinen arvo!");
    // SetLimits gave Yla 3, Vasen 4 and Oikea 90, and Ala was corrected to 60. They arrive
    // together with the OK that found nothing to refuse.
    EXPECT_EQ(Fields(), (std::vector<int>{4, 90, 3, 60}));
    EXPECT_EQ(dialog->Kohde, "LPT1");
    EXPECT_EQ(Ini("LPT1Margins"), "4,90,3,60");

    // Peru with a bad value prints nothing anyway: the dialog closes, and nothing is stored.
    const std::string stored = ReadFileBytes(settingsPath);
    // Peru checks the values too and shows the same box, but it closes the dialog where OK keeps
    // it open.
    prompts.Box(IDOK);
    EXPECT_EQ(Show([&] {
                  SetLimits("5", "-1", "4", "90");
                  dialog->PeruBn->click();
              }),
              QDialog::Rejected);
    EXPECT_EQ(Fields(), (std::vector<int>{4, 90, 3, 60}));
    EXPECT_EQ(ReadFileBytes(settingsPath), stored);
}

// Ala is stored as 90 to show when it is lowered: plain text leaves it above its own maximum of
// 72, while a printer cuts it to 33. That count has no factor 1.04 as in the current build, which
// gets 31 from the same page.
TEST_F(EarlierDialog, LabelsAndControls) {
    struct Case {
        const char* name;
        bool windows, proportional;
        std::string edAla, maxY, maxX, unit;
        bool palstatEnabled;
    } cases[] = {
        {"plain text", false, false, "90", "max 72", "max 80", "mrk", true},
        // 6600 / 200 = 33 rows; the earlier scale counts 22.25 millimetres where the paper has 25,
        // at the printer's own resolution (50 units a millimetre here): 4950 / 44.5 = 111.
        {"fixed-pitch printer", true, false, "33", "max 33 mrk", "max 111 mm", "mrk", true},
        {"proportional printer", true, true, "33", "max 33 mrk", "max 111 mm",
         "mrk (suht. fontti, oik. raja ei tiedossa)", false},
    };
    // In the earlier scale one millimetre counts 50 * 22.25 / 25 = 44.5 units, which makes the
    // page 4950 / 44.5 = 111 wide, where the current build shows 99.
    printer.unitsPerMm = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installed({"Oma"}, "Oma");
        printer.proportional = c.proportional;
        Settings(std::string("[Print]\nMethod=") + (c.windows ? "GDI" : "ASCII") + "\nAutoMargin=1\n" +
                 (c.windows ? "GDI" : "PRN") + "Margins=0,80,0,90\n");
        Create();
        Show([&] {
            EXPECT_EQ(Text(dialog->edAla), c.edAla);
            EXPECT_EQ(Text(dialog->edOikea), "80");  // no automatic limits
            EXPECT_EQ(Label(dialog->lbMaxY), c.maxY);
            EXPECT_EQ(Label(dialog->lbMaxX), c.maxX);
            EXPECT_EQ(Label(dialog->lbMittaYks), c.unit);
            EXPECT_EQ(dialog->edPalstat->isEnabled(), c.palstatEnabled);
            dialog->reject();
        });
        dialog.reset();
    }

    Create();
    // The pointer is null in this variant, so code that serves both builds has to test it before
    // use.
    EXPECT_EQ(dialog->cbAutoMargin, nullptr);
    EXPECT_EQ(dialog->findChild<QCheckBox*>(), nullptr);
    EXPECT_EQ(Label(dialog->Label1), "Tulostusrajat");
    // The object names differ from the member names in this variant: gbSivu is called "GroupBox1",
    // and the tab order below finds cbDev as "DevEdit".
    EXPECT_EQ(dialog->findChild<QGroupBox*>(QStringLiteral("GroupBox1")), dialog->gbSivu);
    std::vector<std::string> order;
    QWidget* w = dialog->ASCIIRadio;
    // The chain is a ring that starts and ends at ASCIIRadio. The limit of 20 names stops the walk
    // if it does not come back there.
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->parentWidget() && !w->objectName().isEmpty())
            order.push_back(w->objectName().toStdString());
        w = w->nextInFocusChain();
    } while (w != dialog->ASCIIRadio && order.size() < 20);
    EXPECT_EQ(order, (std::vector<std::string>{"ASCIIRadio", "WinRadio", "DevEdit", "PrinterSetupBtn", "YlaEdit",
                                               "VasenEdit", "OikeaEdit", "AlaEdit", "PalstatEdit", "FonttikokoEdit",
                                               "OKbn", "PeruBn"}));
    for (const char* name : {"MittaYksLb", "LbMaxX", "LbMaxY"})
        EXPECT_NE(dialog->findChild<QLabel*>(QString::fromLatin1(name)), nullptr) << name;
}

// ---- the print job ----

class EarlierPrint : public WindowPrintFixture {
protected:
    const zem::TProgramVariant& Variant() override { return zem::EarlierVariant(); }
    // The printer is installed before the dialog exists, because the dialog picks its printer
    // while it is built and without one falls back to plain text.
    void BeforeDialog() override {
        printer.printers = {"Oma"};
        printer.defaultPrinter = "Oma";
    }
    void TearDown() override {
        // The limits source is set for the whole program and not for one form, so it is cleared
        // before the fixture takes its own objects down.
        zem::SetPrintLimitsSource(nullptr);
        WindowPrintFixture::TearDown();
    }
    // Prints the form's text once through the dialog. The target is typed into cbDev in both
    // cases, but a printer job ignores it; only plain text is written to that file.
    void Print(bool windows, const std::string& target, int vasen, int oikea) {
        PrintWith([&] {
            (windows ? dialog->WinRadio : dialog->ASCIIRadio)->click();
            dialog->cbDev->setEditText(QString::fromStdString(target));
            SetEdits(0, 0, vasen, oikea, 1);
            dialog->OKbn->click();
        });
    }
};

// A tab is expanded from the start of the text and not from the margin: "a" is followed by 7
// spaces up to column 8, whatever Vasen is. The printer cuts a row at Oikea with the margin
// counted in, so 8 and 80 leave 72 characters and 2 and 20 leave 18. Plain text keeps all 100
// characters even with Oikea at 20.
TEST_F(EarlierPrint, OneColumnRowsExpandTabsAndOnlyThePrinterCutsThem) {
    const std::string wide(100, 'x');
    struct Case {
        const char* name;
        bool windows, proportional;
        int vasen, oikea;
        std::string want;
    } cases[] = {
        // The printer's page holds 49 characters of 100 units: plain text is still never cut.
        {"plain text, a printer installed", false, false, 3, 20, "   a       b\r\n   " + wide + "\r\n\f"},
        {"plain text, proportional printer font", false, true, 3, 20, "   a       b\r\n   " + wide + "\r\n\f"},
        {"printer, fixed-pitch font", true, false, 8, 80, "        a       b\r\n        " + wide.substr(0, 72) + "\r\n"},
        {"printer, proportional font: the same margin and cut", true, true, 2, 20,
         "  a       b\r\n  " + wide.substr(0, 18) + "\r\n"},
    };
    form->Memo->SetText("a\tb\r\n" + wide);
    const std::string file = Path("out.prn");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printer.proportional = c.proportional;
        // The printer collects its output over several jobs, so it is emptied to leave just this
        // case's rows.
        printer.printed.clear();
        Print(c.windows, file, c.vasen, c.oikea);
        EXPECT_EQ(c.windows ? printer.printed : ReadFileBytes(file), c.want);
        // Without this a later case that wrote no file would be compared with the output of an
        // earlier one.
        std::remove(file.c_str());
    }
    // Two of the four cases go to the printer; the plain-text ones must not start a job.
    EXPECT_EQ(printer.jobs, 2);
    EXPECT_EQ(printer.title, "");  // the print job is not named after the document
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(EarlierPrint, ABadValueCorrectedInTheDialogPrintsWhatItShows) {
    form->Memo->SetText("a");
    const std::string file = Path("out.prn");
    prompts.Box(IDOK);
    PrintWith([&] {
        dialog->ASCIIRadio->click();
        dialog->cbDev->setEditText(QString::fromStdString(file));
        // Valid limits come first, so that a print with the old Vasen would be recognised by its 2
        // spaces. The result has the 4 spaces of the corrected value.
        SetEdits(0, 0, 2, 80, 1);
        dialog->edVasen->setText(QStringLiteral("-4"));
        dialog->OKbn->click();
        EXPECT_FALSE(zem::FileFound(file));  // not printed with the values it had before
        dialog->edVasen->setText(QStringLiteral("4"));
        dialog->OKbn->click();
    });
    EXPECT_EQ(ReadFileBytes(file), "    a\r\n\f");
}

TEST_F(EarlierPrint, AProportionalFontOnAPdfPrinterIsCutToTheRightLimitToo) {
    if (std::system("command -v pdftotext >/dev/null") != 0)
        GTEST_SKIP() << "poppler-utils (pdftotext) is not installed";
    const std::string pdf = Path("out.pdf");
    zem::platform::TQtPrinter pdfPrinter(pdf, "PDF");
    // The program now points to a local object, so the fixture's printer has to be set back before
    // this test returns.
    zem::platform::SetPrinter(&pdfPrinter);
    // The dialog from the fixture was built with the other printer. A new one is made after the
    // switch so that it works with the PDF printer from the start.
    dialog = std::make_unique<zem::TPrintDialogi>(form.get(), Variant());
    form->Memo->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    form->Memo->SetText(std::string(100, 'x') + "\r\nyksi\tkaksi");
    PrintWith([this] {
        // A failed ASSERT leaves this lambda only and not the whole test, so the fixture's printer
        // is still put back below.
        ASSERT_TRUE(dialog->IsProportional());
        dialog->WinRadio->click();
        SetEdits(0, 0, 8, 30, 1);
        dialog->OKbn->click();
    });
    zem::platform::SetPrinter(&printer);
    EXPECT_TRUE(prompts.asked.empty());
    const std::string text = zem::testing::CommandOutput("pdftotext -raw '" + pdf + "' -");
    // The second line contains no "x", so the count is the length of the cut first row.
    EXPECT_EQ(std::count(text.begin(), text.end(), 'x'), 22) << text;  // 30 less the margin of 8
    // "yksi" and "kaksi" with the expanded tab between them take 13 columns, which fits into the
    // 22, so this row is not cut.
    EXPECT_NE(text.find("yksi kaksi"), std::string::npos) << text;  // the tab became spaces
}

// The ruler is shown when "." and "M" have the same width, as its columns then fit the text. The
// third case widens "X" alone and still expects a ruler, so "X" has no part in the choice.
TEST_F(EarlierPrint, TheRulerIsEmptyWhenDotAndMDifferInWidth) {
    struct Case {
        const char* name;
        std::map<char, int> widths;
        bool ruler;
    } cases[] = {
        {"fixed pitch", {}, true},
        {"\".\" as wide as \"X\" but not as \"M\"", {{'M', 120}}, false},
        {"\".\" and \"M\" alike although \"X\" differs", {{'X', 120}}, true},
    };
    form->MnSarkainasteikko->setChecked(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printer.widths = c.widths;
        // Changing the fake widths does not by itself notify the form, so the panel is updated by
        // hand in each case.
        form->UpdateRulerPanel();
        EXPECT_EQ(form->TabLb->text().isEmpty(), !c.ruler);
    }
}

}  // namespace
