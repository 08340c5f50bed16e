#pragma once
// TTextForm: the editor's main window. One tab per open document, each with its own memo;
// `Memo` is always the current document's memo and every command works on it.
// The implementation is split by concern: Zemed_edt.cpp (start-up, layout, status line, ruler,
// keys, quitting), Zemed_edt_documents.cpp (documents and tabs), Zemed_edt_clipboard.cpp
// (clipboard, hyperlink paste, special characters, font size), and the files, character-form,
// settings and watch files named after them. The text tools: Zemed_edt_paragraphs.cpp (wrap and
// join), _lines (sort, transpose, reverse), _case, _stats and _search (find and replace).
#include "ZemForeign.h"
#include "ZemString.h"
#include "ZemForms.h"
#include "ZemVariant.h"

#include <QKeyEvent>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTimer;

namespace zem {

struct TTextCounts;

namespace platform {
class TFindDialog;
class TMemo;
class TTabControl;
}  // namespace platform
using platform::TMemo;
using platform::TTabControl;

// The print settings the window reads for its status line and ruler. Until the print settings
// dialog exists these are its neutral values: no dialog, left 0, right 80, one column.
struct TPrintLimits {
    bool dialogExists = false;
    int Yla = 0, Ala = 0, Vasen = 0, Oikea = 80, Palstat = 1;
};

// The print settings dialog registers its limits here once it exists; until then there is none.
void SetPrintLimitsSource(std::function<TPrintLimits()> source);

// Printer measurements for the ruler of a proportional printer font (printer units).
struct TRulerPrinter {
    int pageWidth = 0;
    std::function<int(std::string_view)> textWidth;
};

// The ruler text: the fixed-pitch ruler when `printer` is null (no printer, or its font is not
// proportional), else the ruler of printer segments. The fixed-pitch ruler has
// Oikea - Vasen - `margin` places (per column: the columns' gaps taken off first).
std::string BuildRulerText(const TPrintLimits& limits, const TRulerPrinter* printer, int margin = 2);

// One document of FDocuments: its state record (or its first tab caption) and its memo.
struct TDocumentEntry {
    std::string record;
    TMemo* memo = nullptr;
};

class TTextForm : public TZemForm {
    Q_OBJECT
public:
    // `commandLineFiles` are opened once the window has been shown.
    // `variant` says which of the two programs this window is; it lives for the whole run.
    explicit TTextForm(std::vector<std::string> commandLineFiles = {},
                       const TProgramVariant& variant = FullVariant());
    ~TTextForm() override;

    const TProgramVariant& Variant;

    // ---- components ----
    TTabControl* Kielekkeet = nullptr;
    QFrame* TabPanel = nullptr;
    QLabel* TabLb = nullptr;
    QWidget* Panel = nullptr;
    TMemo* Memo = nullptr;
    QFrame* StatusPanel = nullptr;
    QLabel* Status = nullptr;
    QTimer* Minuuttiajastin = nullptr;

    QMenu* TiedostoMn = nullptr;
    QMenu* MuokkaaMn = nullptr;
    QMenu* AsetuksetMn = nullptr;
    QMenu* ApuaMn = nullptr;
    QMenu* MnAvaauudelleen = nullptr;
    QMenu* mnKirjainkoko = nullptr;
    QMenu* mnMerkisto = nullptr;
    QMenu* mnVarit = nullptr;

    QAction *MnUusi = nullptr, *MnAvaa = nullptr, *MnTallenna = nullptr, *MnTallennanimella = nullptr,
            *SuljeMn = nullptr, *MnTulosta = nullptr, *MnTilasto = nullptr, *MnLopeta = nullptr;
    QAction *mnLeikkaa = nullptr, *mnKopioi = nullptr, *mnLiita = nullptr, *mnLiitahref = nullptr,
            *mnEtsi = nullptr, *mnEtsiuudelleen = nullptr, *mnKorvaa = nullptr, *mnRivita = nullptr,
            *mnYhdista = nullptr, *mnAakkosta = nullptr, *mnTransponoi = nullptr, *mnKaannaRivit = nullptr,
            *mnISOKSI = nullptr, *mnPieneksi = nullptr, *mnNormaaliksi = nullptr, *mnHTMLmerkit = nullptr,
            *mnDosMerkit = nullptr, *MnUTFMerkit = nullptr, *mnErikoismerkki = nullptr;
    QAction *MnTekstinkierratys = nullptr, *MnSarkainasteikko = nullptr, *mnTekstinvari = nullptr,
            *mnTaustanvari = nullptr, *mnKaanna = nullptr, *mnPaperi = nullptr, *mnNegatiivi = nullptr,
            *MnFontti = nullptr, *MnSuurenna = nullptr, *MnPienenna = nullptr, *MnTallennaasetukset = nullptr;
    // The Finnish options: the hyphenating wrap, the Finnish order of the sort, and find without
    // case folding the Finnish letters too.
    QAction *MnTavutus = nullptr, *MnSuomalainenJarjestys = nullptr, *MnAakkosetSamaksi = nullptr;
    QAction* MnTietoaohjelmasta = nullptr;
    QAction* mnLaskesanat = nullptr;  // the earlier build's word count
    QAction *MnOikoluku = nullptr, *MnSeuraavavirhe = nullptr;  // spelling (Zemed_edt_spelling.cpp)

    // ---- window events (start-up, layout, keys, quitting) ----
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    bool FormCloseQuery();  // true: the window may close
    void FormResize();
    void LayOutClient();  // FormResize's placing of the tabs, ruler, text and status line
    // Key handlers get the key (a Qt key code) by reference: setting it to 0 swallows it.
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift);
    void MemoKeyDown(int& key, Qt::KeyboardModifiers shift);
    void MemoKeyUp();
    void MemoClick();
    void MemoChange();

    // ---- status line and ruler ----
    void UpdateTitleAndStatus();
    void UpdateRulerPanel();
    void BuildRuler();
    static void AppendRepeated(std::string& text, std::string_view s, int n);
    TPrintLimits PrintLimits() const;  // the print settings dialog's limits, once it exists
    int PageLength() const;            // the lines of a page the status line counts by
    // For a screen reader (Zemed_edt_accessibility.cpp): the text area is named after its tab,
    // and the status line is spelled out in words.
    void UpdateAccessibleNames();

    // ---- documents and tabs ----
    void NewDocument();
    void SaveDocumentState();
    void RestoreDocumentState();
    void ShowDocument(int index);
    bool CloseDocument();
    int DocumentOfFile(const std::string& name) const;  // the open document of that file, or -1
    void SelectDocument(int index);  // makes it the current tab, as a user's click does
    void KielekkeetChanging(bool& allowChange);
    void KielekkeetChange();

    // ---- menu commands ----
    void MnUusiClick();
    void MnAvaaClick();
    void MnTallennaClick();
    void MnTallennanimellaClick();
    void SuljeMnClick();
    void MnTulostaClick();
    void MnTilastoClick();
    void mnLaskesanatClick();
    void MnLopetaClick();
    void mnLeikkaaClick();
    void mnKopioiClick();
    void mnLiitaClick();
    void mnLiitahrefClick();
    void mnEtsiClick();
    void mnEtsiuudelleenClick();
    void mnKorvaaClick();
    void mnRivitaClick();
    void mnYhdistaClick();
    void mnAakkostaClick();
    void mnTransponoiClick();
    void mnKaannaRivitClick();
    void mnISOKSIClick();
    void mnPieneksiClick();
    void mnNormaaliksiClick();
    void mnHTMLmerkitClick();
    void mnDosMerkitClick();
    void MnUTFMerkitClick();
    void mnErikoismerkkiClick();
    void AsetuksetMnClick();
    void MnTekstinkierratysClick();
    void MnSarkainasteikkoClick();
    bool HasFinnishOptions() const;
    void MnTavutusClick();
    void MnSuomalainenJarjestysClick();
    void MnAakkosetSamaksiClick();
    void mnTekstinvariClick();
    void mnTaustanvariClick();
    void mnKaannaClick();
    void mnPaperiClick();
    void mnNegatiiviClick();
    void MnFonttiClick();
    void MnSuurennaClick();
    void MnPienennaClick();
    void MnTallennaasetuksetClick();
    void MnTietoaohjelmastaClick();
    void MnOikolukuClick();
    void MnSeuraavavirheClick();
    // Spelling as the check item says, in every document; the items disabled, saying why, where
    // the speller cannot be used, and absent from the earlier build.
    void ApplySpelling();
    bool SpellingOffered() const;

    // ---- find and replace dialog events ----
    void FindDialogFind();
    void ReplaceDialogFind();
    void ReplaceDialogReplace();

    // ---- text tools ----
    // Each replaces the selection as one undo step that keeps the history before it.
    void ReflowSelection(bool Wrap);
    void SortSelection();
    void TransposeSelection();
    void ReverseSelection();
    // Selects the next match of SearchText (taken from `dialog` when given); false, after the
    // "not found" box, when there is none, and false without a box for an empty search text.
    bool FindNext(platform::TFindDialog* dialog);
    void KeepSearchDialogsOffMatch();
    platform::TFindDialog* FindDialog = nullptr;     // created when first shown
    platform::TFindDialog* ReplaceDialog = nullptr;

    // ---- files ----
    void OpenFile(const std::string& name);
    void ReloadFile();
    void SaveFile(const std::string& name);
    static bool IsRtfName(std::string_view name);
    bool SavesAsRtf(std::string_view name) const;  // the earlier build writes .rtf as plain text
    void AddRecent(const std::string& name);
    void RecentClick(QAction* item);
    void OpenCommandLineFiles();  // the files given at start-up, once the window shows
    // Files a later start of the program handed over: opened like command-line files (once no
    // box is open), after any backup left meanwhile is offered; the window comes to the front.
    void OpenHandedFiles(std::vector<std::string> names);

    // ---- character forms ----
    void DetectCharForm(bool automatic);
    void SwitchCharForm(std::string_view form, bool automatic);
    void ConvertText(std::string_view form, bool toEditing);

    // ---- settings, backup, change watch ----
    void LoadSettings();
    void PlaceForFont();
    void ReadStartupSettings();  // the recent files and the backup interval, at start-up
    void WriteRecentFiles();     // at close
    void MinuuttiajastinTimer();
    void CheckFileOnActivate();
    // Records this run (once), then offers each backup left by an editor that ended without
    // closing, oldest first, to open in a tab of its own (the untouched empty tab of the start).
    void OfferBackupRecovery();
    // At start-up (every file) and when a file is opened (that file only): a save in place that
    // was cut short is told of, and its file's old content is offered back.
    void OfferInterruptedSaves(const std::string& file = {});

    // ---- fields (open to the window tests) ----
    bool FSpecialPending = false;
    std::string FOpenDir;
    std::string FFileName;
    std::string FFileTime;
    std::vector<TDocumentEntry> FDocuments;
    TMemo* FTemplateMemo = nullptr;
    std::string FFoundSample;
    int FSearchPos = 0;
    int StartStage = 0;
    int BackupMinutes = 1;
    int BackupTicks = 0;
    std::string SearchText;
    TForeign SearchForeign;  // the foreign characters of SearchText
    // The replace dialog's replacement as this document can hold it (best fits where it cannot
    // keep foreign characters, and the user is told).
    TMarkedText Replacement();
    std::vector<std::string> FCommandLine;
    std::string FNotice;             // a passing message at the end of the status line
    QTimer* FNoticeTimer = nullptr;  // ends it
    void ShowNotice(std::string notice);
    void ForeignReplaced(int count);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateComponents();
    void CreateMenus();
    void WireMemo(TMemo* memo);
    bool IsMenuShortcut(const QKeyEvent* event) const;
    TMemo* FClosedMemo = nullptr;  // the last document's memo after its close, until cloned

    // ---- text tools ----
    // `marked` does the same job on a selection with foreign characters.
    void RearrangeSelectedLines(void (*rearrange)(std::vector<std::string>& list),
                                TMarkedText (*marked)(std::string_view text, TForeignView foreign));
    void ChangeSelectionCase(std::string (*convert)(std::string_view text, TForeignView foreign, TCaseLetters letters));
    platform::TFindDialog* SearchDialog(bool withReplace);
    using TCountsMessage = std::string (*)(std::string_view label, long long characters, long long lines,
                                           const TTextCounts& counts);
    void ShowTextCounts(TCountsMessage message);

    // ---- files, character forms, settings, backup, change watch ----
    // ReloadFile's work: the whole file into the memo, piece by piece; false when the file could
    // not be read (shown).
    bool LoadCurrentFile();
    bool FileToOpenExists(const std::string& name) const;  // as the program's variant tests it
    // A document whose file could not be read whole becomes a new document (no file name, the
    // new-document caption), so no save puts its empty or partial text over that file unasked.
    void ForgetUnreadFile();
    std::string CurrentTabCaption() const;
    void SetFileName(const std::string& name);  // FFileName, window and tab captions
    QAction* CharFormItem(std::string_view upperForm) const;
    std::string CharFormQuestionCaption() const;
    void ApplyColors(int text, int background);  // colour numbers, red in the low byte
    void WriteBackup();
    bool FInBackup = false;  // a tick is running, its error report maybe still open
    int FOpenFilterIndex = 1;  // each file dialog keeps the filter the user last chose
    int FSaveFilterIndex = 1;
    // ---- end files ----
};

}  // namespace zem
