/*
 * Holds the fixed Finnish texts of the editor window as UTF-8 constants, which other code joins
 * with run-time values. A message with a variable part is cut into pieces, so the spaces, line
 * breaks and punctuation at the cut ends belong to the text and the caller adds none: the change
 * question is kChangedText, the file name and kChangedEnd, in that order. The pieces are plain
 * const char*, so a join needs a std::string on one side of the first +. Settings names stand
 * among the visible texts, and rewording one of those changes what is looked up, not what is
 * shown.
 */
#pragma once
// The main window's own texts, exactly as the user sees them (UTF-8).
namespace zem::texts {

inline constexpr const char* kEditorTitle = "Zem-Editori";
inline constexpr const char* kNewDocument = "~uusi.txt";
inline constexpr const char* kDesignCaption = "TextForm";
// Captions and patterns alternate between the | signs, and a semicolon separates patterns within
// one entry. The first literal ends in | because the compiler joins the two, and without it the
// last caption would run into the *.css pattern.
inline constexpr const char* kFileFilter =
    "Tekstitiedostot|*.txt|RTF-tiedostot|*.rtf|Hypertekstitiedostot|*.htm;*.html;*.php;*.css|"
    "<kaikki tiedostot>|*";
// The same list without the RTF pair, so the later entries move up by one: the hypertext entry is
// the third above and the second here. Code that goes by an entry's position has to know which
// list is in use.
inline constexpr const char* kEarlierFileFilter =
    "Tekstitiedostot|*.txt|Hypertekstitiedostot|*.htm;*.html;*.php;*.css|<kaikki tiedostot>|*";

inline constexpr const char* kTabsHint = "Avoinna olevat tiedostot.";
inline constexpr const char* kRulerHint = "Sarkainten paikat ja rivin leveys tasalevyisellä fontilla.";

// The Finnish options' hints, and their keys in the settings file.
inline constexpr const char* kHyphenationHint = "Rivitys tavuttaa sanan, joka ei mahdu riville.";
inline constexpr const char* kFinnishOrderHint = "Aakkostus suomalaisessa järjestyksessä: Å, Ä ja Ö Z:n jälkeen.";
inline constexpr const char* kFinnishFoldHint =
    "Etsintä ilman samaa kirjainkokoa pitää myös ääkkösten isot ja pienet samoina (äiti löytää Äiti).";
// These names are written without ä or ö, unlike the hints. Renaming one would leave a value
// already stored under the old name unread.
inline constexpr const char* kHyphenationKey = "Tavutus";
inline constexpr const char* kFinnishOrderKey = "SuomalainenJarjestys";
inline constexpr const char* kFinnishFoldKey = "AakkosetSamaksi";

inline constexpr const char* kTextColorCaption = "Valitse tekstin väri";
inline constexpr const char* kBackgroundColorCaption = "Valitse taustan väri";

inline constexpr const char* kCloseCaption = "Tiedosto suljetaan";
inline constexpr const char* kCloseText = "Hylätään muokkaukset";

inline constexpr const char* kAboutText1 = "Zem-Editori\n\nTekstitiedostojen muokkaukseen.\n1024 mrk/rivi\n\nVersio ";
inline constexpr const char* kAboutGap = "         ";
inline constexpr const char* kContactLine = "Zem Editor -kehitysryhmä";
inline constexpr const char* kContactWeb = "zem-editori.example";

// ---- files, character forms, settings, backup, change watch ----
inline constexpr const char* kCaptionPrefix = "Zem-Editori - ";
// Begins with its separator, while kCaptionPrefix ends with one: this piece is made to follow a
// text, that one to precede it.
inline constexpr const char* kLargeFileCaption = " - Tiedoston avaus";
inline constexpr const char* kLargeFileText = "Avattava tiedosto on suuri. Haluatko jatkaa?";
inline constexpr const char* kRtfCaption = "RTF-tallennus";
inline constexpr const char* kRtfText = "RTF-tiedostoon tallennetaan vain perusmuotoilu. \nJatketaanko?";
// The hyphen that opens kBackToFormEnd ties the form's name to the Finnish compound: a form called
// DOS gives "takaisin DOS-ääkkösiksi".
inline constexpr const char* kBackToFormText = "Muutetaan ISO-ääkköset takaisin ";  // + form
inline constexpr const char* kBackToFormEnd = "-ääkkösiksi";
inline constexpr const char* kToEditingText = "Muutetaan muokkausta varten ";  // + form
// Breaks off after "takaisin ", so the form's name is needed a second time and then an ending;
// kBackToFormEnd has the grammar that fits.
inline constexpr const char* kToEditingMiddle = "-ääkköset ISO-ääkkösiksi\nja tallennuksessa takaisin ";
inline constexpr const char* kMissingCaption = "Tiedosto puuttuu";
// The word for file is inflected to suit its ending: "Tiedoston" here, "Tiedosto" in kChangedText,
// "Tiedostoa" in kNotRegularOpenText. An opening therefore works only with an ending written for
// the same case.
inline constexpr const char* kMissingText = "Tiedoston ";  // + name
inline constexpr const char* kMissingEnd = " tallennuspaikka on irrotettu.\nTallenna muualle.";
inline constexpr const char* kChangedCaption = "Tiedosto muuttunut";
inline constexpr const char* kChangedText = "Tiedosto ";  // + name
inline constexpr const char* kChangedEnd = " on muuttunut. \nPäivitetäänkö?";
// CheckFileOnActivate asks this second question only when the user has accepted the reload and the
// memo holds unsaved edits; refusing keeps the text as it is.
inline constexpr const char* kDiscardCaption = "Tallentamatta";
inline constexpr const char* kDiscardText = "Hylätäänkö muutokset?";
inline constexpr const char* kReadOnlyCaption = "Avaa";
inline constexpr const char* kReadOnlyText = "\nTiedosto on kirjoitussuojattu.\nValitse toinen tiedosto.";  // after the name
inline constexpr const char* kNotRegularOpenText = "Tiedostoa ";  // + name
inline constexpr const char* kNotRegularOpenEnd = " ei voi avata, koska se ei ole tavallinen tiedosto.";
inline constexpr const char* kNotRegularSaveText = "Tiedostoa ";  // + name
inline constexpr const char* kNotRegularSaveEnd = " ei voi korvata, koska se ei ole tavallinen tiedosto.";
// Spelled like kEditorTitle but a constant of its own, so the visible title can change without
// moving the stored settings.
inline constexpr const char* kSettingsSection = "Zem-Editori";
inline constexpr const char* kRecentSection = "Recent";
// ---- end files ----

// ---- interrupted saves ----
inline constexpr const char* kInterruptedCaption = "Keskeytynyt tallennus";
inline constexpr const char* kInterruptedText = "Tiedoston ";  // + name
// Takes two names: the damaged file's before it and, after it, the one under which that file is
// kept. kInterruptedQuestionEnd is only the full stop after the second.
inline constexpr const char* kInterruptedQuestion =
    " tallennus keskeytyi.\nPalautetaanko sen aiempi sisältö?\nNykyinen, mahdollisesti rikkinäinen tiedosto jää nimelle ";  // + name
inline constexpr const char* kInterruptedQuestionEnd = ".";
inline constexpr const char* kInterruptedKeptText = "Tiedosto ";  // + name
inline constexpr const char* kInterruptedKept = " jäi ennalleen.\nSen aiempi sisältö on tallessa tiedostossa ";  // + copy
inline constexpr const char* kInterruptedKeptEnd = ".";
// Continues a genitive, so it belongs after kInterruptedText and the name, not after
// kInterruptedKeptText.
inline constexpr const char* kInterruptedNoCopy = " tallennus keskeytyi, eikä sen aiempaa sisältöä voi palauttaa: kopio ";  // + copy
inline constexpr const char* kInterruptedNoCopyEnd = " puuttuu tai on vajaa.\nTiedosto jää ennalleen.";
inline constexpr const char* kRestoreFailed = "Aiempaa sisältöä ei voitu palauttaa: ";  // + error
inline constexpr const char* kRestoreFailedCopy = "\nSe on yhä tallessa tiedostossa ";  // + copy
// ---- end interrupted saves ----

// ---- unsaved text left by editors that ended without closing ----
inline constexpr const char* kRecoveryCaption = "Varmuuskopio";
inline constexpr const char* kRecoveryText =
    "Zem-Editori päättyi odottamatta. Sen tallentamaton teksti on varmuuskopiossa\n";  // + path
// Opens a bracket that kRecoveryEnd closes, so OfferBackupRecovery must put the time between the
// two.
inline constexpr const char* kRecoveryTime = "\n(kirjoitettu ";  // + "15.12.2026 klo 19.56"
// The last sentence is a promise the code keeps: OfferBackupRecovery calls Forget() before it
// looks at the answer, and the file is not removed there.
inline constexpr const char* kRecoveryEnd =
    ").\nAvataanko se uuteen välilehteen?\nJos ei, tätä ei kysytä uudelleen, ja tiedosto jää kansioonsa.";
// ---- end unsaved text ----

// ---- text tools ----
inline constexpr const char* kNotFoundText = "Ei löytynyt enempää";

// ---- characters beyond Windows-1252 ----
// Shown in the status line for a while, never in a box: the count, then the end.
inline constexpr const char* kForeignReplacedEnd =
    " merkkiä korvattiin lähimmällä vastineella tai ?-merkillä: vain UTF-8-muoto säilyttää ne.";
// The short form the status line has room for; the whole text is its tool tip.
inline constexpr const char* kForeignReplacedShortEnd = " merkkiä korvattu: vain UTF-8 säilyttää ne";

// ---- the status line as a screen reader tells it ----
inline constexpr const char* kStatusName = "Tilarivi";
inline constexpr const char* kStatusModified = "muokattu";
inline constexpr const char* kStatusUnmodified = "ei muutoksia";
inline constexpr const char* kStatusDos = "DOS-merkistö";
inline constexpr const char* kStatusHtml = "HTML-merkistö";
inline constexpr const char* kStatusUtf = "UTF-8-merkistö";
// From here on the label comes first and its number or folder follows the trailing space, as in
// "sarake 12". The singular names a place and the plural a total: "rivi 3" is the current line,
// "rivejä 120" the number of lines.
inline constexpr const char* kStatusColumn = "sarake ";        // + column
inline constexpr const char* kStatusPageLine = "sivun rivi ";  // + line in the page
inline constexpr const char* kStatusPage = "sivu ";            // + page
inline constexpr const char* kStatusPages = "sivuja ";         // + pages
inline constexpr const char* kStatusLine = "rivi ";            // + line
inline constexpr const char* kStatusLines = "rivejä ";         // + lines
inline constexpr const char* kStatusPosition = "kohta ";       // + selection start
inline constexpr const char* kStatusLength = "merkkejä ";      // + length
inline constexpr const char* kStatusFolder = "kansio ";        // + folder

}  // namespace zem::texts
