// The two programs' variants, side by side.
#include "ZemVariant.h"

#include "Zemed_edt_texts.h"
#include "Zemed_prn_texts.h"

namespace zem {

// Only texts are set here: every switch keeps its default from the header, which therefore
// describes the full build. The object is built at the first call and the reference stays valid
// until the program ends.
const TProgramVariant& FullVariant() {
    static const TProgramVariant v = [] {
        TProgramVariant f;
        f.programName = "ZemEdit32";
        f.startTitle = "Zem Editor";
        f.fileFilter = texts::kFileFilter;
        f.print.marginsPrefix = prn_texts::kMargins;
        f.print.limitsLabel = prn_texts::kRajat;
        f.print.proportionalUnit = prn_texts::kMrkProportional;
        return f;
    }();
    return v;
}

// Starts from the same defaults, so a new switch that defaults to the full build's behaviour also
// needs a line here if this build is to differ.
const TProgramVariant& EarlierVariant() {
    static const TProgramVariant v = [] {
        TProgramVariant e;
        e.programName = "ZemEdit";
        e.versionTexts = false;
        e.startTitle = texts::kEditorTitle;
        e.tabsBelowText = true;
        e.tabAndRulerHints = false;
        e.statusPageNumbers = false;
        // With Vasen 0, Oikea 80 and Palstat 1, BuildRulerText puts 80 - 0 - 3 = 77 cells between
        // its end marks, against 78 in the full build.
        e.rulerMargin = 3;
        e.proportionalRuler = false;
        // Names must match in case too, as a std::set tells "mn" from "Mn". Leaving the menu does
        // not retire the action: UpdateTitleAndStatus still reads MnUTFMerkit, and MemoKeyDown
        // still calls the click methods of MnSuurenna and MnPienenna.
        e.menu.missing = {"mnLiitahref", "mnEtsiuudelleen", "mnAakkosta", "MnSuurenna",
                          "MnPienenna", "MnTilasto", "MnUTFMerkit",
                          // the Finnish language tools came later
                          "N8", "MnOikoluku", "MnSeuraavavirhe", "MnTavutus", "MnSuomalainenJarjestys",
                          "MnAakkosetSamaksi"};
        e.menu.withoutShortcut = {"MnUusi", "mnISOKSI", "mnPieneksi", "mnNormaaliksi"};
        e.menu.withoutAccessKey = {"ApuaMn", "MnTietoaohjelmasta", "mnKirjainkoko",
                                   "mnPaperi", "mnNegatiivi", "mnKaanna"};
        e.menu.withoutHandler = {"mnKaanna"};
        e.menu.hints = false;
        e.menu.hintsKept = {"mnDosMerkit"};
        e.menu.wordCountItem = true;
        // Makes up for the missing mnEtsiuudelleen: FormKeyDown calls its click method on F3.
        e.f3FindsAgain = true;
        e.keypadPlusMinus = false;
        e.utf8Form = false;
        e.rtfForm = false;
        e.recognitionSample = false;
        e.fileFilter = texts::kEarlierFileFilter;
        e.openTestsByPattern = false;
        // TTextForm::FormCreate then leaves the base form's activation handler in place, which
        // only calls KeepOnScreen.
        e.changeWatch = false;
        e.progressWindow = false;
        e.wrapKeepsCaret = false;
        e.findAlwaysExactCase = true;

        TPrintVariant& p = e.print;
        // marginsPrefix stays empty, so the suffix alone sets a target's key apart.
        p.marginsSuffix = prn_texts::kMarginsAfter;
        p.printerTarget = prn_texts::kGdiTarget;
        p.sharedMarginsKey = prn_texts::kAsciiMargins;
        p.defaultMargins = false;
        p.storePrinterName = false;
        p.methodAsciiExactly = false;
        p.automaticLimits = false;
        p.storeAfterBadValue = false;
        p.limitsLabel = prn_texts::kRajatEarlier;
        p.proportionalUnit = prn_texts::kMrkProportionalEarlier;
        p.limitLabels = TPrintVariant::TLimitLabels::PageWidthAndRows;
        // The key is the field's name and the value its objectName; some pairs differ only in
        // case.
        p.controlNames = {{"gbSivu", "GroupBox1"},      {"cbDev", "DevEdit"},         {"lbMittaYks", "MittaYksLb"},
                          {"lbMaxX", "LbMaxX"},         {"lbMaxY", "LbMaxY"},         {"edYla", "YlaEdit"},
                          {"edAla", "AlaEdit"},         {"edVasen", "VasenEdit"},     {"edOikea", "OikeaEdit"},
                          {"edPalstat", "PalstatEdit"}, {"edFonttikoko", "FonttikokoEdit"}};
        p.documentTitle = false;
        p.printerRowsFollowFont = false;
        p.plainRowsCutToPage = false;
        return e;
    }();
    return v;
}

}  // namespace zem
