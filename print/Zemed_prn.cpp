// TPrintDialogi: start-up, the limits of each target, the largest limits, OK and Peru.
#include "Zemed_prn.h"

#include "ZemApplication.h"
#include "ZemCodec.h"
#include "ZemFiles.h"
#include "ZemPrinter.h"
#include "ZemPrompts.h"
#include "ZemStrNum.h"
#include "ZemString.h"
#include "ZemWin.h"
#include "Zemed_prn_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>

namespace zem {

TPrintDialogi* PrintDialogi = nullptr;

using platform::Printer;
using platform::ToUtf8;
using platform::Utf8;
namespace t = prn_texts;

namespace {

// Where each control goes and how large it is, LayOut decides from the font.
template <class W>
W* Make(QWidget* parent, const char* name) {
    // The Qt parent owns the widget, so nothing here is deleted by hand. The object name is what
    // the renaming loop in CreateComponents searches for.
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text) {
    auto* l = Make<QLabel>(parent, name);
    l->setText(Utf8(text));
    return l;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const char* text) {
    auto* e = Make<QLineEdit>(parent, name);
    e->setText(QString::fromLatin1(text));
    return e;
}

// A label shows its field's limit or unit: a screen reader hears it as the field's description.
void SetLabel(QLabel* label, const std::string& text) {
    label->setText(Utf8(text));
    if (label->buddy()) label->buddy()->setAccessibleDescription(Utf8(text));
}

}  // namespace

// Variant refers into the caller's `variant`, which must therefore outlive the dialog. The
// controls have to exist before FormCreate fills them. The limits source captures this object, so
// the destructor has to withdraw it.
TPrintDialogi::TPrintDialogi(QWidget* parent, const TProgramVariant& variant)
    : QDialog(parent), Variant(variant.print) {
    setObjectName(QStringLiteral("PrintDialogi"));
    CreateComponents();
    FormCreate();
    PrintDialogi = this;
    SetPrintLimitsSource([this] { return Limits(); });
}

TPrintDialogi::~TPrintDialogi() {
    // Only the dialog that registered last withdraws the source; an older one leaves its
    // successor's registration alone.
    if (PrintDialogi != this) return;
    SetPrintLimitsSource({});
    PrintDialogi = nullptr;
}

void TPrintDialogi::CreateComponents() {
    setWindowTitle(Utf8(t::kCaption));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    setFont(font);

    OKbn = Make<QPushButton>(this, "OKbn");
    OKbn->setText(Utf8(t::kOK));
    OKbn->setDefault(true);
    PeruBn = Make<QPushButton>(this, "PeruBn");
    PeruBn->setText(Utf8(t::kPeru));

    gbKohde = Make<QGroupBox>(this, "gbKohde");
    gbKohde->setTitle(Utf8(t::kKohde));
    ASCIIRadio = Make<QRadioButton>(gbKohde, "ASCIIRadio");
    ASCIIRadio->setText(Utf8(t::kAscii));
    WinRadio = Make<QRadioButton>(gbKohde, "WinRadio");
    WinRadio->setText(Utf8(t::kWinDesign));
    cbDev = Make<QComboBox>(gbKohde, "cbDev");
    cbDev->setEditable(true);
    // Its width is the dialog's, not that of the longest item (a path in the home folder).
    cbDev->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbDev->setMinimumContentsLength(8);
    for (const char* device : t::kDevices) cbDev->addItem(QString::fromLatin1(device));
    cbDev->addItem(QDir::home().filePath(Utf8(t::kFileItem)));
    cbDev->setEditText(QStringLiteral("PRN"));
    PrinterSetupBtn = Make<QPushButton>(gbKohde, "PrinterSetupBtn");
    PrinterSetupBtn->setText(Utf8(t::kSetup));
    Bevel1 = Make<QFrame>(gbKohde, "Bevel1");
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    gbSivu = Make<QGroupBox>(this, "gbSivu");
    gbSivu->setTitle(Utf8(t::kSivu));
    Label1 = MakeLabel(gbSivu, "Label1", Variant.limitsLabel.c_str());
    edYla = MakeEdit(gbSivu, "edYla", "2");
    lbMittaYks = MakeLabel(gbSivu, "lbMittaYks", t::kMrk);
    edVasen = MakeEdit(gbSivu, "edVasen", "8");
    edOikea = MakeEdit(gbSivu, "edOikea", "80");
    lbMaxX = MakeLabel(gbSivu, "lbMaxX", "");
    edAla = MakeEdit(gbSivu, "edAla", "72");
    lbMaxY = MakeLabel(gbSivu, "lbMaxY", "");
    // In a variant without automatic limits the pointer stays null, so each use of it has to test
    // for that.
    if (Variant.automaticLimits) {
        cbAutoMargin = Make<QCheckBox>(gbSivu, "cbAutoMargin");
        cbAutoMargin->setText(Utf8(t::kAuto));
        cbAutoMargin->setToolTip(Utf8(t::kAutoHint));
    }
    Label2 = MakeLabel(gbSivu, "Label2", t::kFonttikoko);
    edFonttikoko = MakeEdit(gbSivu, "edFonttikoko", "12");
    Label3 = MakeLabel(gbSivu, "Label3", t::kPalstat);
    edPalstat = MakeEdit(gbSivu, "edPalstat", "1");
    NameForReaders();
    LayOut();

    // After this loop a renamed control is no longer found under its field name, so lookups by the
    // old names belong above it.
    for (const auto& [field, name] : Variant.controlNames)
        if (auto* control = findChild<QWidget*>(Utf8(field))) control->setObjectName(Utf8(name));

    std::vector<QWidget*> order = {ASCIIRadio, WinRadio, cbDev, PrinterSetupBtn, edYla, edVasen, edOikea,
                                   edAla, edPalstat, edFonttikoko, cbAutoMargin, OKbn, PeruBn};
    // Drops the missing check box, since setTabOrder needs two real widgets.
    std::erase(order, nullptr);
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    connect(OKbn, &QPushButton::clicked, this, [this] {
        bool read = true;
        platform::RunCommand([&] { read = OKbnClick(); });
        // Where a bad value stores nothing, it prints nothing either: the dialog stays on it.
        if (read || Variant.storeAfterBadValue) done(QDialog::Accepted);
    });
    // Peru stores like OK but ignores the result: a bad value is reported, and the dialog closes
    // all the same.
    connect(PeruBn, &QPushButton::clicked, this, [this] {
        platform::RunCommand([this] { OKbnClick(); });
        done(QDialog::Rejected);
    });
    connect(ASCIIRadio, &QRadioButton::clicked, this, [this] { ASCIIRadioClick(); });
    connect(WinRadio, &QRadioButton::clicked, this, [this] { WinRadioClick(); });
    // Connected after the first texts were set, so that building the dialog does not run
    // cbDevChange and load limits.
    connect(cbDev, &QComboBox::editTextChanged, this, [this] { cbDevChange(); });
    connect(PrinterSetupBtn, &QPushButton::clicked, this, [this] { PrinterSetupBtnClick(); });
    if (cbAutoMargin) connect(cbAutoMargin, &QCheckBox::clicked, this, [this] { cbAutoMarginClick(); });
    connect(edFonttikoko, &QLineEdit::editingFinished, this, [this] { edFonttikokoExit(); });
}

// Inside the group box "Sivu" a field without a name of its own is read as "Sivu": each label
// is tied to its field, and the fields it does not name get a name.
void TPrintDialogi::NameForReaders() {
    // A field may have several labels, but a label has one buddy. The buddy is also where SetLabel
    // writes the description, so lbMittaYks passes its unit on to edYla.
    const std::pair<QLabel*, QLineEdit*> buddies[] = {{Label1, edYla},   {lbMittaYks, edYla},      {lbMaxX, edOikea},
                                                      {lbMaxY, edAla},   {Label2, edFonttikoko},   {Label3, edPalstat}};
    for (const auto& [label, field] : buddies) label->setBuddy(field);
    const std::pair<QWidget*, const char*> names[] = {
        {edYla, t::kReaderYla},       {edAla, t::kReaderAla},        {edVasen, t::kReaderVasen},
        {edOikea, t::kReaderOikea},   {edFonttikoko, t::kFonttikoko}, {edPalstat, t::kPalstat},
        {cbDev, t::kReaderDevice}};
    for (const auto& [control, name] : names) control->setAccessibleName(Utf8(name));
    // On Linux a combo box is read by its text; its line edit, which has the focus, by its name.
    cbDev->lineEdit()->setAccessibleName(Utf8(t::kReaderDevice));
    // MakeLabel set this first text without SetLabel, so the description has to be given here
    // once.
    edYla->setAccessibleDescription(lbMittaYks->text());
}

// Brings back the settings of the last run: font size, automatic limits, device, printer and
// method. Selecting a target also loads its limits through the click handlers. The printer list
// may still be unknown here, so the choice of the real printer is left to TakePrinters.
void TPrintDialogi::FormCreate() {
    edPalstat->setText(QStringLiteral("1"));
    TIniFile ini;
    ini.Init("");
    std::string value;
    ini.ReadString(t::kSection, t::kFontSize, "12", value);
    edFonttikoko->setText(Utf8(value));
    int automatic = 0;
    if (cbAutoMargin) ini.ReadInteger(t::kSection, t::kAutoMargin, 0, automatic);
    if (automatic != 0) {
        cbAutoMargin->setChecked(true);
        cbAutoMarginClick();
    }
    ini.ReadString(t::kSection, t::kAsciiDevice, "PRN", Kohde);
    {
        // Without the blocker the new text would run cbDevChange and load the device's limits,
        // even when the printer turns out to be the target.
        const QSignalBlocker quiet(cbDev);
        cbDev->setEditText(Utf8(Kohde));
    }
    if (Variant.storePrinterName) {
        ini.ReadString(t::kSection, t::kGdiDevice, "", Kohde);
        SetWinCaption(Kohde);
    }
    const std::string stored = Variant.storePrinterName ? Kohde : std::string();
    ini.ReadString(t::kSection, t::kMethod, "ASCII", value);
    // The two readings differ for any other stored word: with "X", the exact one leaves ASCIIRadio
    // unselected, while the other selects it because only "GDI" means the printer.
    if (Variant.methodAsciiExactly ? value == "ASCII" : value != "GDI") Select(ASCIIRadio);
    ini.Done();

    // Until the printers are known the stored printer and its limits stand; the window shows at
    // once even when the print server does not answer.
    FStoredPrinter = stored;
    if (!Printer().Known() && !ASCIIRadio->isChecked()) Select(WinRadio);
    Printer().WhenKnown(this, [this] { TakePrinters(); });
}

void TPrintDialogi::TakePrinters() {
    // Both ShowModal and the WhenKnown callback lead here. The flag lets the work happen once, so
    // a later call cannot undo what the user has chosen since. It is set before the rest because
    // IsProportional, reached through Select, reads it.
    if (FPrintersTaken) return;
    FPrintersTaken = true;
        platform::TPrinter& printer = Printer();
    const std::vector<std::string> printers = printer.Printers();
    if (printers.empty()) {
        Select(ASCIIRadio);
        SetWinCaption("");
    } else {
        // Printers but no default among them: the first one stands in for it.
        const std::string byDefault = printer.DefaultPrinter();
        printer.SelectPrinter(byDefault.empty() ? printers.front() : byDefault);
        // The stored printer replaces the default only if it is still installed; a name that is
        // gone leaves the default selected.
        for (const std::string& name : printers)
            if (name == FStoredPrinter) printer.SelectPrinter(name);
        SetWinCaption(printer.PrinterName());
    }
    if (!ASCIIRadio->isChecked()) Select(WinRadio);
    // Known only after start-up: the main window's status line and ruler follow them now.
    if (auto* form = qobject_cast<TTextForm*>(parentWidget()); form && PrintDialogi == this) form->UpdateRulerPanel();
}

// setChecked does not emit clicked, so the handler that loads the limits has to be run by hand.
void TPrintDialogi::Select(QRadioButton* radio) {
    radio->setChecked(true);
    if (radio == ASCIIRadio) ASCIIRadioClick();
    else WinRadioClick();
}

void TPrintDialogi::SetWinCaption(const std::string& name) {
    QString caption = Utf8(name);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));  // a name is not a mnemonic
    WinRadio->setText(caption);
    // Without a printer the button has no text: a reader still hears what it chooses.
    WinRadio->setAccessibleName(Utf8(name.empty() ? std::string(t::kReaderPrinter) : t::kReaderPrinterIs + name));
}

// Undoes the doubling of SetWinCaption: "A&B" is shown as "A&&B" and comes back as "A&B". The
// result serves as a settings key and a stored name, so the two must stay exact opposites.
std::string TPrintDialogi::WinCaption() const {
    QString caption = WinRadio->text();
    caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return ToUtf8(caption);
}

void TPrintDialogi::EnableFontSize() { edFonttikoko->setEnabled(WinRadio->isChecked()); }

bool TPrintDialogi::Automatic() const { return cbAutoMargin && cbAutoMargin->isChecked(); }

std::string TPrintDialogi::MarginsKey(const std::string& target) const {
    return Variant.marginsPrefix + target + Variant.marginsSuffix;
}

// A variant with a fixed target name keeps one set of limits for all printers; otherwise each
// printer's name gives a key of its own.
std::string TPrintDialogi::PrinterTarget() const {
    return Variant.printerTarget.empty() ? WinCaption() : Variant.printerTarget;
}

// Runs at each showing, because the target handlers skip UpdateLimits while the dialog is hidden
// and the labels may be out of date.
void TPrintDialogi::FormShow() {
    EnableFontSize();
    UpdateLimits();
}

void TPrintDialogi::WinRadioClick() {
    EnableFontSize();
    if (!WinRadio->isChecked()) return;
    // Loading comes before measuring, so that UpdateLimits can lower a stored bottom limit that is
    // too large for the page, or replace it with the automatic one.
    LoadMargins(PrinterTarget());
    if (isVisible()) UpdateLimits();
}

void TPrintDialogi::ASCIIRadioClick() {
    EnableFontSize();
    if (!ASCIIRadio->isChecked()) return;
    LoadMargins(ToUtf8(cbDev->currentText()));
    if (isVisible()) UpdateLimits();
}

// Typing counts as a change too, so half-written names are looked up as well. Without stored
// limits or variant defaults, such a name leaves the fields as they were.
void TPrintDialogi::cbDevChange() {
    LoadMargins(ToUtf8(cbDev->currentText()));
    if (isVisible()) UpdateLimits();
}

void TPrintDialogi::PrinterSetupBtnClick() {
    platform::Prompts().PrinterSetup(Printer());
    SetWinCaption(Printer().PrinterName());
    UpdateLimits();
}

// Switching it off changes nothing: the last automatic numbers stay in the edits as a starting
// point.
void TPrintDialogi::cbAutoMarginClick() {
    if (Automatic()) UpdateLimits();
}

// The text goes through a number and back, so the field ends up showing the value that is used. A
// size that reads as 0 becomes 12.
void TPrintDialogi::edFonttikokoExit() {
    std::string size = IntToText(TextToInt(ToUtf8(edFonttikoko->text())));
    if (size == "0") size = "12";
    edFonttikoko->setText(Utf8(size));
    UpdateLimits();
}

// Until the printers are known the printer font counts as fixed-pitch.
bool TPrintDialogi::IsProportional() const {
    // A fixed-pitch font gives a full stop the same width as a capital X; any difference means
    // proportional.
    const platform::TPrinter& printer = Printer();
    return FPrintersTaken && printer.Installed() && printer.TextWidth(".") != printer.TextWidth("X");
}

// Works out the largest right and bottom limits of the chosen target and shows them. A text device
// has a fixed 80 columns and 72 rows; for a printer they are measured with the font at the size in
// the dialog. Setting that font on the shared printer object is a lasting side effect.
void TPrintDialogi::UpdateLimits() {
    const bool windows = WinRadio->isChecked();
    edPalstat->setEnabled(!(windows && IsProportional()));
    int maxX = 80, maxY = 72;
    bool proportional = false;
    platform::TPrinter& printer = Printer();
    if (windows) {
        QFont font = printer.Font();
        const int size = TextToInt(ToUtf8(edFonttikoko->text()));
        // A size of 0 or less leaves the font at the size it had.
        if (size > 0) font.setPointSize(size);
        printer.SetFont(font);
        proportional = IsProportional();
        // Without a printer nothing can be measured: the largest limits are 0.
        const int width = printer.TextWidth(proportional ? "x" : "X");
        const int height = printer.TextHeight("X");
        // Whole characters only: a page 4800 units wide with 60-unit characters gives 80. The row
        // count divides likewise, except that one label style takes off a further factor of 1.04,
        // so 6600 units at 100 a row give 63 instead of 66.
        maxX = width > 0 ? printer.PageWidth() / width : 0;
        if (Variant.limitLabels == TPrintVariant::TLimitLabels::PageWidthAndRows)
            maxY = height > 0 ? printer.PageHeight() / height : 0;
        else
            maxY = height > 0 ? static_cast<int>(double(printer.PageHeight()) / height / 1.04) : 0;
        // The bottom limit is only ever lowered to fit here, never raised.
        if (TextToInt(ToUtf8(edAla->text())) > maxY) edAla->setText(Utf8(IntToText(maxY)));
    }
    // Automatic limits go into the fields at once, so Limits reports them before OK is pressed.
    // Numbers typed by hand reach the fields only in OKbnClick.
    if (Automatic()) {
        Ala = maxY;
        Oikea = maxX;
        edAla->setText(Utf8(IntToText(Ala)));
        edOikea->setText(Utf8(IntToText(Oikea)));
    }
    SetLabel(lbMittaYks, windows && proportional ? Variant.proportionalUnit : std::string(t::kMrk));
    SetLabel(lbMaxY, t::kMax + IntToText(maxY));
    SetLabel(lbMaxX, t::kMax + IntToText(maxX));
    // Has to come last, as it replaces some of the plain maximum texts set just above.
    if (windows) PrinterLimitLabels(maxY, proportional);
}

void TPrintDialogi::PrinterLimitLabels(int maxY, bool proportional) {
    const platform::TPrinter& printer = Printer();
    const double perMm = printer.UnitsPerMm();
    if (Variant.limitLabels == TPrintVariant::TLimitLabels::PageWidthAndRows) {
        // The earlier build's millimetres: 22.25 units where the paper has 25 a millimetre.
        const double scale = perMm * 22.25 / 25;
        // With 25 units a millimetre the scale is 22.25, so a page 4450 units wide is shown as 200
        // mm. Fractions are dropped.
        SetLabel(lbMaxX, t::kMax + IntToText(static_cast<int>(printer.PageWidth() / scale)) + t::kMmSuffix);
        SetLabel(lbMaxY, t::kMax + IntToText(maxY) + t::kMrkSuffix);
        return;
    }
    // With a fixed-pitch font the column and row counts from UpdateLimits stay in the labels.
    if (!proportional) return;
    // Height stands before width: 7425 by 5250 units at 25 a millimetre is shown as 297x210.
    SetLabel(lbMaxX, IntToText(static_cast<int>(printer.PageHeight() / perMm)) + "x" +
                         IntToText(static_cast<int>(printer.PageWidth() / perMm)) + t::kMmSuffix);
    SetLabel(lbMaxY, t::kMax + IntToText(maxY) + t::kMrkSuffix);
}

// Looks for the target's own limits first, then for the shared ones if the variant has such a key.
// When neither is stored, the default text applies only in variants that allow it.
void TPrintDialogi::LoadMargins(const std::string& name) {
    TIniFile ini;
    ini.Init("");
    std::string value;
    bool found = ini.ReadString(t::kSection, MarginsKey(name), t::kDefaultMargins, value);
    if (!found && !Variant.sharedMarginsKey.empty())
        found = ini.ReadString(t::kSection, Variant.sharedMarginsKey, t::kDefaultMargins, value);
    ini.Done();
    if (!found && !Variant.defaultMargins) return;  // the limits stay as they are
    // The stored order is left, right, top, bottom, and OKbnClick must write the same: "8,80,2,72"
    // gives Vasen 8, Oikea 80, Yla 2 and Ala 72. The fields change here together with the edits,
    // without waiting for OK.
    Vasen = TextToInt(FieldStr(value, ',', 1));
    Oikea = TextToInt(FieldStr(value, ',', 2));
    Yla = TextToInt(FieldStr(value, ',', 3));
    Ala = TextToInt(FieldStr(value, ',', 4));
    edVasen->setText(Utf8(IntToText(Vasen)));
    edOikea->setText(Utf8(IntToText(Oikea)));
    edYla->setText(Utf8(IntToText(Yla)));
    edAla->setText(Utf8(IntToText(Ala)));
}

// On a negative number `value` stays untouched, which OKbnClick relies on to keep the old limit.
// Zero is accepted.
bool TPrintDialogi::ReadNonNegative(std::string_view text, int& value) {
    const int n = TextToInt(text);
    if (n < 0) return false;
    value = n;
    return true;
}

// Reads the limits and stores all the settings, for both OK and Peru. Depending on the variant, a
// bad value either stops everything before the first change or ends only the reading, and the rest
// is still stored.
bool TPrintDialogi::OKbnClick() {
    const std::pair<QLineEdit*, int*> fields[] = {
        {edYla, &Yla}, {edAla, &Ala}, {edVasen, &Vasen}, {edOikea, &Oikea}, {edPalstat, &Palstat}};
    if (!Variant.storeAfterBadValue)
        // No field changes until every one is good, so that a print shows what the dialog shows.
        for (const auto& [edit, field] : fields)
            if (int value = 0; !ReadNonNegative(ToUtf8(edit->text()), value)) {
                ErrorBox(t::kBadValue);
                edit->setFocus();
                edit->selectAll();
                return false;
            }
    bool valid = true;
    // After the check above this loop finds nothing bad. Without that check the fields before the
    // bad one are already changed: with a bad edVasen, Yla and Ala are new, while Vasen, Oikea and
    // Palstat stay old.
    for (const auto& [edit, field] : fields)
        if (!ReadNonNegative(ToUtf8(edit->text()), *field)) {
            ErrorBox(t::kBadValue);  // this field and the later ones keep their values
            valid = false;
            break;
        }
    Kohde = WinRadio->isChecked() ? WinCaption() : ToUtf8(cbDev->currentText());
    TIniFile ini;
    ini.Init("");
    ini.WriteString(t::kSection, t::kFontSize, ToUtf8(edFonttikoko->text()));
    if (cbAutoMargin) ini.WriteInteger(t::kSection, t::kAutoMargin, cbAutoMargin->isChecked() ? 1 : 0);
    ini.WriteString(t::kSection, t::kMethod, WinRadio->isChecked() ? "GDI" : "ASCII");
    ini.WriteString(t::kSection, t::kAsciiDevice, ToUtf8(cbDev->currentText()));
    if (Variant.storePrinterName) ini.WriteString(t::kSection, t::kGdiDevice, WinCaption());
    // Built from the fields and not from the edits, so that after a bad value the kept limits are
    // stored and not the rejected text.
    const std::string margins =
        IntToText(Vasen) + "," + IntToText(Oikea) + "," + IntToText(Yla) + "," + IntToText(Ala);
    // Kohde holds the printer's name, but the key may use the variant's fixed target, so the
    // printer case asks PrinterTarget just as WinRadioClick does when loading.
    ini.WriteString(t::kSection, MarginsKey(WinRadio->isChecked() ? PrinterTarget() : Kohde), margins);
    // The shared copy holds the limits stored last, whatever their target; LoadMargins falls back
    // on it for a target without its own.
    if (!Variant.sharedMarginsKey.empty()) ini.WriteString(t::kSection, Variant.sharedMarginsKey, margins);
    ini.Done();
    return valid;
}

// Gives the fields, not the edits, so numbers being typed have no effect on the main window until
// they are stored.
TPrintLimits TPrintDialogi::Limits() const { return {true, Yla, Ala, Vasen, Oikea, Palstat}; }

int TPrintDialogi::ShowModal() {
    TakePrinters();  // waits for them when the print server is slow
    return exec();
}

void TPrintDialogi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!parentWidget()) {  // centred on the screen
        const QSize screen = platform::ScreenSize();
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    }
    FormShow();
}

void TPrintDialogi::keyPressEvent(QKeyEvent* event) {
    // Escape presses Peru, which stores the settings; only the title bar closes without storing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Clicking the button runs the whole connected handler, including the closing. Returning
        // afterwards keeps QDialog from handling Escape a second time with its own reject.
        PeruBn->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zem
