#pragma once
// How the two editor programs differ. ZemEdit32 is the full build; ZemEdit is the earlier build of
// the same editor. Everything not listed here behaves the same in both. The variant is chosen
// once, in the program's main(), and handed to the main window and the print settings dialog.
#include <map>
#include <set>
#include <string>

namespace zem {

// The menu bar's differences from the full build's table (items named by their objectName).
struct TMenuDifferences {
    std::set<std::string> missing;           // not in the menu, no shortcut
    std::set<std::string> withoutShortcut;
    std::set<std::string> withoutAccessKey;  // caption without its "&"
    std::set<std::string> withoutHandler;    // in the menu, does nothing
    bool hints = true;                       // false: only the items in `hintsKept` have one
    std::set<std::string> hintsKept;
    bool wordCountItem = false;              // "Laske &sanat" in the edit menu
};

// The print settings dialog's and the print job's differences.
struct TPrintVariant {
    // Settings keys of a target's limits: prefix + target + suffix. The target is the device text
    // for plain text and, for the printer, its name or `printerTarget` when that is set.
    std::string marginsPrefix;
    std::string marginsSuffix;
    std::string printerTarget;
    // Read when the target's own key is missing, written by OK and Peru too; "" means none.
    std::string sharedMarginsKey;
    bool defaultMargins = true;    // a missing key gives 0, 80, 0, 72; else the limits stay
    bool storePrinterName = true;  // "GDIDevice": the printer chosen at the next start
    bool methodAsciiExactly = true;  // "ASCII" exactly means plain text (else "GDI" exactly: printer)
    bool automaticLimits = true;   // the check box "mukautuva"
    bool storeAfterBadValue = true;  // a negative limit still lets OK and Peru store the settings
    std::string limitsLabel;       // Label1
    std::string proportionalUnit;  // lbMittaYks for a proportional printer font
    // How the labels show the printer's largest limits: the full build gives the rows and, for a
    // proportional font, the paper's size in millimetres; the earlier one the page width in its
    // own millimetres and the rows of the page for every printer font.
    enum class TLimitLabels { PaperForProportional, PageWidthAndRows } limitLabels =
        TLimitLabels::PaperForProportional;
    std::map<std::string, std::string> controlNames;  // objectName of a control, by its field

    // ---- print job ----
    bool documentTitle = true;        // the print job is named after the document
    bool printerRowsFollowFont = true;  // a proportional font: tabs kept, twice the margin, rows
                                        // measured; else every printer row is cut to `Oikea`
    bool plainRowsCutToPage = true;   // plain-text rows are cut to the printer surface's width
};

struct TProgramVariant {
    std::string programName;        // the settings file is named after the program itself
    bool versionTexts = true;       // the version number and date are set at start-up
    std::string startTitle;         // the application title before the window sets its own

    // ---- window ----
    bool tabsBelowText = false;     // a single-row tab set under the memo instead of above it
    bool tabAndRulerHints = true;
    bool statusPageNumbers = true;  // the status line's "column:line page/pages" part
    int rulerMargin = 2;            // fixed-pitch ruler: n = Oikea - Vasen - rulerMargin
    bool proportionalRuler = true;  // a ruler of printer segments for a proportional font
    TMenuDifferences menu;

    // ---- keys ----
    bool f3FindsAgain = false;      // F3 without the menu item "Etsi &uudelleen"
    bool keypadPlusMinus = true;    // Ctrl with the numeric pad's plus and minus change the font too

    // ---- files and character forms ----
    bool utf8Form = true;           // UTF-8 recognition, conversion and its menu item
    bool rtfForm = true;            // .rtf read and written as RTF (else as plain text)
    bool recognitionSample = true;  // the character-form questions show the line that decided it
    std::string fileFilter;
    bool openTestsByPattern = true;  // opening tests existence with the wildcard search, else by the exact name
    bool changeWatch = true;        // activation reports a removed or changed file
    bool progressWindow = true;
    bool wrapKeepsCaret = true;     // word wrap on or off keeps the caret where it was

    // ---- text tools ----
    bool findAlwaysExactCase = false;  // find ignores the match-case option and compares exactly

    // ---- printing ----
    TPrintVariant print;
};

const TProgramVariant& FullVariant();     // ZemEdit32
const TProgramVariant& EarlierVariant();  // ZemEdit

}  // namespace zem
