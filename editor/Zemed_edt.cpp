// TTextForm: start-up, layout, status line, ruler, keyboard, quitting, about box.
#include "Zemed_edt.h"

#include "ZemApplication.h"
#include "ZemCodec.h"
#include "ZemFileText.h"
#include "ZemFiles.h"
#include "ZemMemo.h"
#include "ZemPrompts.h"
#include "ZemRunRecord.h"
#include "ZemPrinter.h"
#include "ZemStrNum.h"
#include "ZemString.h"
#include "ZemTabs.h"
#include "ZemWin.h"
#include "Zemed_edt_texts.h"
#include "Zemed_prn.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>

namespace zem {

using platform::TMemo;
using platform::Utf8;

namespace {

QFont DesignFont(const char* family, int pixelHeight) {
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(pixelHeight);
    return f;
}

void SetTextColor(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

// Ctrl and no other modifier key, and no mouse button down.
bool ExactlyCtrl(Qt::KeyboardModifiers shift) {
    return (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
               Qt::ControlModifier &&
           QGuiApplication::mouseButtons() == Qt::NoButton;
}

}  // namespace

TTextForm::TTextForm(std::vector<std::string> commandLineFiles, const TProgramVariant& variant)
    : Variant(variant), FCommandLine(std::move(commandLineFiles)) {
    setObjectName(QStringLiteral("TextForm"));
    platform::SetDialogOwner(this);
    SetCaption(texts::kDesignCaption);
    move(188, 228);
    resize(279, 362);
    CreateComponents();
    CreateMenus();
    FormCreate();
}

TTextForm::~TTextForm() {
    platform::SetActivationHandler(nullptr);
    platform::SetDialogOwner(nullptr);
}

void TTextForm::CreateComponents() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    client->installEventFilter(this);

    Kielekkeet = new TTabControl(client);
    Kielekkeet->setObjectName(QStringLiteral("Kielekkeet"));
    Kielekkeet->setFont(DesignFont("Arial", 13));
    // The full build's tabs wrap into rows; the earlier build keeps a single row below the text.
    Kielekkeet->SetMultiLine(!Variant.tabsBelowText);
    // Once the change that made or removed a row is complete.
    Kielekkeet->OnRowsChange = [this] { QTimer::singleShot(0, this, [this] { LayOutClient(); }); };
    if (Variant.tabAndRulerHints) Kielekkeet->setToolTip(Utf8(texts::kTabsHint));
    Kielekkeet->OnChanging = [this] {
        bool allow = true, done = false;
        platform::RunCommand([&] {
            KielekkeetChanging(allow);
            done = true;
        });
        return done && allow;
    };
    Kielekkeet->OnChange = [this] { platform::RunCommand([this] { KielekkeetChange(); }); };

    TabPanel = new QFrame(client);
    TabPanel->setObjectName(QStringLiteral("TabPanel"));
    TabPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    TabLb = new QLabel(TabPanel);
    TabLb->setObjectName(QStringLiteral("TabLb"));
    TabLb->move(2, 1);
    TabLb->setFont(DesignFont("Courier", 13));
    if (Variant.tabAndRulerHints) TabLb->setToolTip(Utf8(texts::kRulerHint));
    TabLb->setText(QStringLiteral("T-------T-------T-------T"));

    Panel = new QWidget(client);
    Panel->setObjectName(QStringLiteral("Panel"));

    Memo = new TMemo(Panel);
    Memo->setObjectName(QStringLiteral("Memo"));
    QFont memoFont(QStringLiteral("Courier New"));
    memoFont.setStyleHint(QFont::TypeWriter);
    memoFont.setPointSize(11);
    Memo->setFont(memoFont);
    Memo->SetFontColor(Qt::black);
    Memo->SetBackgroundColor(Qt::white);
    Memo->hide();

    StatusPanel = new QFrame(client);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Status = new QLabel(StatusPanel);
    Status->setObjectName(QStringLiteral("Status"));
    QFont statusFont = DesignFont("Lucida Console", 13);
    // Where the font is missing, a fixed-pitch one keeps the status columns steady.
    statusFont.setFamilies({QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono")});
    Status->setFont(statusFont);
    SetTextColor(Status, Qt::black);
    Status->move(5, 4);
    StatusPanel->resize(StatusPanel->width(), Status->fontMetrics().height() + 10);

    Minuuttiajastin = new QTimer(this);
    Minuuttiajastin->setObjectName(QStringLiteral("Minuuttiajastin"));
    Minuuttiajastin->setInterval(6000);
    connect(Minuuttiajastin, &QTimer::timeout, this, [this] {
        // The timer goes on while a failed backup's error report is open: no second attempt,
        // and no second box, until the user has closed it.
        if (FInBackup) return;
        FInBackup = true;
        platform::RunCommand([this] { MinuuttiajastinTimer(); });
        FInBackup = false;
    });
    Minuuttiajastin->start();
}

void TTextForm::FormCreate() {
    TZemForm::FormCreate();
    // Without the change watch (the earlier build) the base form's own handler stays: an
    // activation only keeps the window on the screen.
    if (Variant.changeWatch)
        platform::SetActivationHandler([this] { platform::RunCommand([this] { CheckFileOnActivate(); }); });
    SetApplicationTitle(texts::kEditorTitle);
    SetCaption(texts::kEditorTitle);
    FSpecialPending = false;
    FOpenDir.clear();
    LoadSettings();
    ReadStartupSettings();
    FFileName.clear();
    FFileTime.clear();
    FDocuments.clear();
    FTemplateMemo = Memo;
    NewDocument();
    StartStage = 1;
}

void TTextForm::FormShow() {
    TZemForm::FormShow();
    SetCaption(texts::kEditorTitle);
    UpdateTitleAndStatus();
    UpdateRulerPanel();
    StartStage *= 2;
    FTemplateMemo->hide();
    // The first layout pass after showing opens the command-line files; a window manager may
    // never resize the window, so ask for that pass.
    QTimer::singleShot(0, this, [this] {
        if (StartStage == 2) FormResize();
    });
}

void TTextForm::resizeEvent(QResizeEvent* event) {
    TZemForm::resizeEvent(event);
    FormResize();
}

void TTextForm::FormResize() {
    if (!Kielekkeet) return;  // not yet built
    LayOutClient();
    UpdateTitleAndStatus();
    if (StartStage == 2) {
        StartStage = 0;
        OfferInterruptedSaves();
        OfferBackupRecovery();
        OpenCommandLineFiles();
    }
    if (isVisible()) Memo->setFocus();
}

void TTextForm::LayOutClient() {
    const QSize client = centralWidget()->size();
    const int tabsHeight = Kielekkeet->heightForWidth(client.width());
    // The earlier build keeps its tabs below the text, above the status line.
    const int tabsTop = Variant.tabsBelowText ? 0 : tabsHeight;
    TabPanel->setGeometry(0, tabsTop, client.width(), TabPanel->height());
    TabLb->resize(std::max(client.width() - 4, 0), TabPanel->height());
    const int panelTop = tabsTop + TabPanel->height();
    Panel->setGeometry(0, panelTop, client.width(),
                       std::max(client.height() - TabPanel->height() - StatusPanel->height() - tabsHeight, 0));
    Kielekkeet->setGeometry(0, Variant.tabsBelowText ? Panel->geometry().bottom() + 1 : 0, client.width(),
                            tabsHeight);
    Memo->setParent(Panel);
    Memo->setGeometry(Panel->rect());
    StatusPanel->setGeometry(0, Panel->geometry().bottom() + 1 + (Variant.tabsBelowText ? tabsHeight : 0),
                             client.width(), StatusPanel->height());
    Status->resize(std::max(client.width() - 10, 0), Status->fontMetrics().height());
}

void TTextForm::OpenCommandLineFiles() {
    for (const std::string& name : FCommandLine) OpenFile(ExpandPath(name));
}

void TTextForm::OpenHandedFiles(std::vector<std::string> names) {
    if (StartStage != 0) {  // still starting: they go with the window's own command line
        FCommandLine.insert(FCommandLine.end(), names.begin(), names.end());
        return;
    }
    // A question of its own must not be stacked on a box the user is answering.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(250, this, [this, names] { OpenHandedFiles(names); });
        return;
    }
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    platform::RunCommand([&] {
        OfferBackupRecovery();
        for (const std::string& name : names) OpenFile(ExpandPath(name));
    });
}

namespace {
std::function<TPrintLimits()> g_printLimits;
}  // namespace

void SetPrintLimitsSource(std::function<TPrintLimits()> source) { g_printLimits = std::move(source); }

TPrintLimits TTextForm::PrintLimits() const { return g_printLimits ? g_printLimits() : TPrintLimits{}; }

int TTextForm::PageLength() const {
    const TPrintLimits limits = PrintLimits();
    const int page = limits.dialogExists ? limits.Ala - limits.Yla : 1;
    return page > 0 ? page : 1;
}

void TTextForm::UpdateTitleAndStatus() {
    std::string caption = texts::kEditorTitle;
    if (!FFileName.empty()) caption = ExtractBaseName(FFileName) + ExtractExt(FFileName) + " - " + caption;
    SetCaption(caption);
    SetApplicationTitle(caption);

    const int page = PageLength();
    const int y = Memo->SelEndLine();
    const int lines = Memo->LineCount();

    std::string s = Memo->Modified() ? "*" : " ";
    if (mnDosMerkit->isChecked()) s += " DOS  ";
    else if (mnHTMLmerkit->isChecked()) s += " HTML ";
    else if (MnUTFMerkit->isChecked()) s += " UTF  ";
    else s += "      ";
    if (Variant.statusPageNumbers) {
        s += " " + IntToText(Memo->SelEndColumn()) + ":" + IntToText(y % page + 1) + " " + IntToText(y / page + 1) +
             "/" + IntToText((lines - 1) / page + 1) + "s " + IntToText(y + 1) + "/" + IntToText(lines) + "r " +
             IntToText(Memo->SelStart()) + "/" + IntToText(Memo->Length()) + "m";
    } else {  // the earlier build: "start/length:lines" and no page numbers
        s += " " + IntToText(Memo->SelStart()) + "/" + IntToText(Memo->Length()) + ":" + IntToText(lines);
    }
    const std::string dir = ExtractDir(FFileName);
    if (!FNotice.empty()) s += "  " + FNotice;  // for a while in place of the folder
    else if (dir != ExtractDir("")) s += "  " + dir;  // a name without a folder shows none
    Status->setText(Utf8(s));
    UpdateAccessibleNames();
    // Only a document of the UTF-8 form can keep characters beyond Windows-1252.
    Memo->SetKeepsForeign(MnUTFMerkit->isChecked());
}

void TTextForm::AppendRepeated(std::string& text, std::string_view s, int n) {
    for (int i = 0; i < n; ++i) text += s;
}

std::string BuildRulerText(const TPrintLimits& limits, const TRulerPrinter* printer, int margin) {
    std::string text;
    const int space = printer ? printer->textWidth(" ") : 0;
    if (!printer || space <= 0) {
        const int width = limits.Oikea - limits.Vasen - margin;
        const int n = limits.Palstat < 2 ? width : (width - limits.Palstat + 1) / limits.Palstat;
        text = ">";
        for (int i = 1; i <= n; ++i) text += i % 8 == 0 ? 'T' : ' ';
        return text + "<";
    }
    const std::string seg = SpaceStr(480 / space) + "|";
    const int segWidth = std::max(printer->textWidth(seg), 1);
    const int n = (printer->pageWidth - printer->textWidth("  " + SpaceStr(2 * limits.Vasen))) / segWidth;
    std::string line = "  ";
    TTextForm::AppendRepeated(line, seg, n);
    int rest = (printer->pageWidth - printer->textWidth(line + "<")) / space;
    if (rest > 8) rest = 6;
    text = " ";
    TTextForm::AppendRepeated(text, "       '", n);
    return text + SpaceStr(rest) + "<";
}

void TTextForm::UpdateRulerPanel() {
    TabLb->setFont(Memo->font());
    SetTextColor(TabLb, Qt::black);
    const int height = MnSarkainasteikko->isChecked() ? QFontInfo(Memo->font()).pixelSize() + 2 : 0;
    TabPanel->resize(TabPanel->width(), height);
    TabPanel->setVisible(height > 0);
    FormResize();
    BuildRuler();
}

void TTextForm::BuildRuler() {
    QFont f = Memo->font();
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    f.setStyleName(QString());  // a style name would outweigh the four above
    TabLb->setFont(f);
    // No printer is known until the print settings exist: the fixed-pitch ruler.
    if (!PrintDialogi) {
        TabLb->setText(Utf8(BuildRulerText(PrintLimits(), nullptr, Variant.rulerMargin)));
        return;
    }
    platform::TPrinter& printer = platform::Printer();
    printer.SetFont(f);
    if (!Variant.proportionalRuler) {
        // The earlier build tells a proportional font by "." and "M", and shows no ruler for it.
        if (!printer.Installed() || printer.TextWidth(".") == printer.TextWidth("M"))
            TabLb->setText(Utf8(BuildRulerText(PrintLimits(), nullptr, Variant.rulerMargin)));
        else
            TabLb->clear();
        return;
    }
    if (!PrintDialogi->IsProportional()) {
        TabLb->setText(Utf8(BuildRulerText(PrintLimits(), nullptr, Variant.rulerMargin)));
        return;
    }
    // A proportional printer font: one fixed-pitch cell on the screen per printer segment.
    QFont courier(QStringLiteral("Courier"));
    courier.setPointSize(11);
    TabLb->setFont(courier);
    printer.SetFont(courier);
    const TRulerPrinter measure{printer.PageWidth(), [&printer](std::string_view s) { return printer.TextWidth(s); }};
    TabLb->setText(Utf8(BuildRulerText(PrintLimits(), &measure)));
}

bool TTextForm::IsMenuShortcut(const QKeyEvent* event) const {
    const QKeySequence pressed(event->keyCombination());
    for (const QAction* a : findChildren<QAction*>())
        if (!a->shortcut().isEmpty() && a->shortcut() == pressed) return true;
    return false;
}

void TTextForm::WireMemo(TMemo* memo) {
    memo->installEventFilter(this);
    memo->viewport()->installEventFilter(this);
    connect(memo, &TMemo::textChanged, this, [this] { MemoChange(); });
    connect(memo, &TMemo::foreignReplaced, this, [this](int count) { ForeignReplaced(count); });
}

void TTextForm::ForeignReplaced(int count) {
    Status->setToolTip(Utf8(IntToText(count) + texts::kForeignReplacedEnd));
    ShowNotice(IntToText(count) + texts::kForeignReplacedShortEnd);
}

void TTextForm::ShowNotice(std::string notice) {
    if (!FNoticeTimer) {
        FNoticeTimer = new QTimer(this);
        FNoticeTimer->setSingleShot(true);
        connect(FNoticeTimer, &QTimer::timeout, this, [this] {
            FNotice.clear();
            Status->setToolTip(QString());
            UpdateTitleAndStatus();
        });
    }
    FNotice = std::move(notice);
    FNoticeTimer->start(10000);
    UpdateTitleAndStatus();
}

bool TTextForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        FormResize();
        return false;
    }
    const bool isMemo = qobject_cast<TMemo*>(watched) != nullptr;
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // The edit control claims its standard keys (Ctrl+A, Ctrl+Z, ...) before the menu
            // sees them; the menu's shortcuts come first here.
            if (isMemo && IsMenuShortcut(static_cast<QKeyEvent*>(event))) {
                event->ignore();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (isMemo) {
                auto* ke = static_cast<QKeyEvent*>(event);
                int key = ke->key();
                bool done = false;
                platform::RunCommand([&] {
                    FormKeyDown(key, ke->modifiers());
                    if (key) MemoKeyDown(key, ke->modifiers());
                    done = true;
                });
                return !done || key == 0;  // a key whose command failed goes no further
            }
            break;
        case QEvent::KeyRelease:
            if (isMemo) MemoKeyUp();
            break;
        case QEvent::MouseButtonRelease:
            if (watched->parent() && qobject_cast<TMemo*>(watched->parent())) MemoClick();
            break;
        default: break;
    }
    return TZemForm::eventFilter(watched, event);
}

void TTextForm::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    const auto mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_F3 && mods == Qt::NoModifier && Variant.f3FindsAgain) {
        mnEtsiuudelleenClick();  // the earlier build has no menu item for it
        key = 0;
    } else if (key == Qt::Key_F2 && mods == Qt::NoModifier) {
        MnTallennaClick();
        key = 0;
    } else if (key == Qt::Key_F4 && ExactlyCtrl(shift)) {
        SuljeMnClick();
        key = 0;
    } else if (key == Qt::Key_Tab && ExactlyCtrl(shift)) {
        SaveDocumentState();
        Kielekkeet->SelectTab(std::min(Kielekkeet->currentIndex() + 1, Kielekkeet->count() - 1));
        RestoreDocumentState();
        key = 0;
    } else if ((key == Qt::Key_Backtab || key == Qt::Key_Tab) && mods == (Qt::ControlModifier | Qt::ShiftModifier) &&
               QGuiApplication::mouseButtons() == Qt::NoButton) {
        SaveDocumentState();
        Kielekkeet->SelectTab(std::max(Kielekkeet->currentIndex() - 1, 0));
        RestoreDocumentState();
        key = 0;
    }
    // A key taken here never reaches the memo's handler, which is where the prefix is cleared.
    if (key == 0) FSpecialPending = false;
}

void TTextForm::MemoKeyDown(int& key, Qt::KeyboardModifiers shift) {
    UpdateTitleAndStatus();
    if (ExactlyCtrl(shift)) {
        // The earlier build knows only the main keyboard's plus and minus.
        const bool fontKey = Variant.keypadPlusMinus || !(shift & Qt::KeypadModifier);
        if (fontKey && (key == Qt::Key_Plus || key == Qt::Key_Equal)) {
            MnSuurennaClick();
            key = 0;
            return;
        }
        if (fontKey && key == Qt::Key_Minus) {
            MnPienennaClick();
            key = 0;
            return;
        }
        if (key == Qt::Key_Tab) {
            key = 0;
            return;
        }
    }
    if (FSpecialPending) {
        if (key == Qt::Key_Control) return;
        FSpecialPending = false;
        if (key >= Qt::Key_A && key <= Qt::Key_Z && ExactlyCtrl(shift)) {
            Memo->ReplaceSelection(std::string(1, char(key - Qt::Key_A + 1)));
            key = 0;  // the control character is the whole effect of the key
        }
    } else if (key == Qt::Key_Q && ExactlyCtrl(shift)) {
        FSpecialPending = true;
    }
}

void TTextForm::MemoKeyUp() { UpdateTitleAndStatus(); }
void TTextForm::MemoClick() { UpdateTitleAndStatus(); }
void TTextForm::MemoChange() { UpdateTitleAndStatus(); }

void TTextForm::MnLopetaClick() { close(); }

bool TTextForm::FormCloseQuery() {
    while (!FDocuments.empty())
        if (!CloseDocument()) return false;
    return true;
}

void TTextForm::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TTextForm::FormClose() {
    FDocuments.clear();  // the memos are children of the window and go with it
    WriteRecentFiles();
    RecordCleanExit();
    TZemForm::FormClose();
}

void TTextForm::MnTietoaohjelmastaClick() {
    InfoBox("", std::string(texts::kAboutText1) + VersionText + texts::kAboutGap + VersionDate + "\n" +
                    texts::kContactLine + "\n" + texts::kContactWeb);
}

}  // namespace zem
