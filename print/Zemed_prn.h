#pragma once
// TPrintDialogi: the print settings dialog. One instance, `PrintDialogi`, lives from start-up
// (right after the main window) to the end of the run; the main window's status line, ruler and
// wrap width read its limits, and the print command shows it before every print.
#include "Zemed_edt.h"

#include <QDialog>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zem {

class TPrintDialogi : public QDialog {
    Q_OBJECT
public:
    // `variant` gives the settings keys, texts and controls of the program in use.
    explicit TPrintDialogi(QWidget* parent = nullptr, const TProgramVariant& variant = FullVariant());
    ~TPrintDialogi() override;

    // ---- components ----
    QPushButton *OKbn = nullptr, *PeruBn = nullptr, *PrinterSetupBtn = nullptr;
    QGroupBox *gbKohde = nullptr, *gbSivu = nullptr;
    QRadioButton *ASCIIRadio = nullptr, *WinRadio = nullptr;
    QComboBox* cbDev = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel *Label1 = nullptr, *lbMittaYks = nullptr, *lbMaxX = nullptr, *lbMaxY = nullptr, *Label2 = nullptr,
           *Label3 = nullptr;
    QLineEdit *edYla = nullptr, *edVasen = nullptr, *edOikea = nullptr, *edAla = nullptr, *edFonttikoko = nullptr,
              *edPalstat = nullptr;
    QCheckBox* cbAutoMargin = nullptr;  // none in the earlier build

    const TPrintVariant& Variant;

    // ---- the limits, read from the edits by OK and Peru ----
    // They start as the edits' first texts, which they keep while no limits are stored.
    int Yla = 2, Ala = 72, Vasen = 8, Oikea = 80, Palstat = 1;
    std::string Kohde;

    // ---- handlers ----
    void FormCreate();
    void FormShow();
    bool OKbnClick();  // false when a limit was bad
    void cbAutoMarginClick();
    void PrinterSetupBtnClick();
    void WinRadioClick();
    void ASCIIRadioClick();
    void cbDevChange();
    void edFonttikokoExit();

    bool IsProportional() const;
    void UpdateLimits();
    void LoadMargins(const std::string& name);
    static bool ReadNonNegative(std::string_view text, int& value);

    TPrintLimits Limits() const;
    // The installed printers were read and applied (the system's list is read in the background).
    bool PrintersTaken() const { return FPrintersTaken; }
    std::string WinCaption() const;  // the printer's name as `WinRadio` shows it
    int ShowModal();                 // OK: QDialog::Accepted

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateComponents();
    void NameForReaders();  // accessible names and the labels' fields
    void LayOut();          // places and sizes the controls for the font in use
    void SetWinCaption(const std::string& name);
    void Select(QRadioButton* radio);  // selects it and runs its click handler
    void EnableFontSize();
    bool Automatic() const;                                // automatic limits are on
    std::string MarginsKey(const std::string& target) const;
    std::string PrinterTarget() const;                     // the printer's name in its limits' key
    void PrinterLimitLabels(int maxY, bool proportional);
    void TakePrinters();  // the installed printers, once they are known

    std::string FStoredPrinter;   // the printer chosen at the last run
    bool FPrintersTaken = false;
};

// The one print settings dialog while it exists.
extern TPrintDialogi* PrintDialogi;

}  // namespace zem
