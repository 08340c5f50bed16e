#include "ZemPrompts.h"

#include "ZemCodec.h"
#include "ZemPrinter.h"
#include "ZemPrompts_texts.h"
#include "ZemString.h"
#include "ZemWin.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLocale>
#include <QTimer>
#include <QTreeView>
#include <QDateTime>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdlib>

namespace zem::platform {
namespace {

TPrompts* g_prompts = nullptr;
QPointer<QWidget> g_owner;

TQtPrompts& QtPrompts() {
    static TQtPrompts prompts;
    return prompts;
}

void InstallBoxHandler() {
    zem::SetMessageBoxHandler([](std::string_view caption, std::string_view text, int flags) {
        return Prompts().MessageBox(caption, text, flags);
    });
}

// The filter entries in Qt form.
QStringList FilterList(std::string_view filter) {
    QStringList out;
    for (const std::string& f : QtFilters(filter)) out << Utf8(f);
    return out;
}

// Runs a modal dialog of the program's own. Afterwards the window that had the focus before it
// gets it back (the modeless find dialog, whose next Enter finds again), or the dialog's owner
// when that window is gone: on an X server without a window manager nobody else gives it, and
// keys would go nowhere.
int RunModal(QDialog& dialog) {
    QPointer<QWidget> before = QApplication::activeWindow();
    QPointer<QWidget> owner = dialog.parentWidget();
    const int result = dialog.exec();
    QWidget* back = before && before->isVisible() ? before.data() : owner.data();
    if (back && back->isVisible()) back->activateWindow();
    return result;
}

// Qt's detail view opens with columns too narrow for a Finnish size ("289 tavua"), type or date:
// the size, type and date columns get the width of their texts once the folder is read (at least
// that of usual ones), and the dialog the width that shows them beside a name column of some
// thirty characters.
void SizeColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (!view || !files) return;
    const QFontMetrics fm(view->font());
    const QDateTime late(QDate(2026, 12, 28), QTime(23, 59));
    const QString samples[] = {QString(), QStringLiteral("1 023 tavua"), QStringLiteral("pelkkä tekstiasiakirja"),
                               QLocale().toString(late, QLocale::ShortFormat)};
    const int padding = fm.horizontalAdvance(QLatin1Char('x')) * 3;
    const int name = fm.horizontalAdvance(QLatin1Char('x')) * 30;
    auto fit = [&dialog, view, fm, samples, padding, name] {
        QHeaderView* header = view->header();
        int others = 0;
        for (int column = 1; column < 4 && column < header->count(); ++column) {
            const QString title = view->model()->headerData(column, Qt::Horizontal).toString();
            view->resizeColumnToContents(column);
            const int width = std::max({fm.horizontalAdvance(samples[column]) + padding,
                                        fm.horizontalAdvance(title) + padding, header->sectionSize(column)});
            header->resizeSection(column, width);
            others += width;
        }
        // The name column takes what the others leave, so none of them is pushed out of sight.
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        const int needed = dialog.width() - view->viewport()->width() + name + others;
        if (dialog.width() < needed) dialog.resize(needed, dialog.height());
    };
    fit();
    QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog, [fit] { fit(); });
}

std::optional<std::string> RunFileDialog(FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(DialogOwner());
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // the columns are sized below
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDirectory(QDir(Utf8(request.folder)).absolutePath());  // empty: the current folder
    if (!request.fileName.empty()) dialog.selectFile(Utf8(request.fileName));
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(Utf8(request.defaultExt));
    const QStringList filters = FilterList(request.filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    dialog.setViewMode(QFileDialog::Detail);
    QTimer::singleShot(0, &dialog, [&dialog] { SizeColumns(dialog); });  // once it is laid out
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    request.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return ToUtf8(QFileInfo(dialog.selectedFiles().front()).absoluteFilePath());
}

// A message box sizes itself by its text; a short text under a long caption had the caption cut
// by the window manager. A spacer as wide as the caption plus the title bar's buttons prevents it.
void WidenForCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) * 5 / 4 + 140;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The family's own name of the font's style ("Regular", "Bold Oblique"), nearest in weight among
// those slanted as it is (italic or oblique alike); empty when the family lists none.
QString StyleName(const QFont& font) {
    QString best;
    int bestDistance = 0;
    const bool slanted = font.style() != QFont::StyleNormal;
    for (const QString& style : QFontDatabase::styles(font.family())) {
        const QFont face = QFontDatabase::font(font.family(), style, 10);
        if ((face.style() != QFont::StyleNormal) != slanted) continue;
        const int distance = std::abs(face.weight() - font.weight());
        if (best.isEmpty() || distance < bestDistance) best = style, bestDistance = distance;
    }
    return best;
}

QIcon ColorSwatch(const QColor& color) {
    QPixmap swatch(16, 16);
    swatch.fill(color);
    return QIcon(swatch);
}

bool RunFontDialog(QFont& font, QColor* color) {
    QFontDialog dialog(DialogOwner());
    QColor chosen = color ? *color : QColor();
    SetUpFontDialog(dialog, font, color ? &chosen : nullptr);
    if (RunModal(dialog) != QDialog::Accepted) return false;
    font = FontOfDialog(dialog);
    if (color) *color = chosen;
    return true;
}

}  // namespace

// Qt's dialog looks the font's style up by the translated name of its weight ("Normaali"), which
// no family lists, and then opens on the first style of the list ("Bold Italic"): OK without a
// change would have made the text bold italic. It is given the family's own name of the style.
void SetUpFontDialog(QFontDialog& dialog, const QFont& font, QColor* color) {
    dialog.setOption(QFontDialog::DontUseNativeDialog);  // the colour button goes into its buttons
    QFont shown = font;
    shown.setStyleName(StyleName(font));
    dialog.setCurrentFont(shown);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!color || !buttons) return;
    auto* button = new QPushButton(ColorSwatch(*color), Utf8(texts::kFontColorButton));
    button->setObjectName(QStringLiteral("FontColorButton"));
    button->setAutoDefault(false);  // Enter stays OK
    buttons->addButton(button, QDialogButtonBox::ActionRole);
    QObject::connect(button, &QPushButton::clicked, &dialog, [button, color] {
        if (Prompts().ChooseColor(*color, texts::kFontColorCaption)) button->setIcon(ColorSwatch(*color));
    });
}

QFont FontOfDialog(const QFontDialog& dialog) {
    const QFont chosen = dialog.currentFont();
    QFont font(chosen.family(), chosen.pointSize(), chosen.weight(), chosen.italic());
    font.setUnderline(chosen.underline());
    font.setStrikeOut(chosen.strikeOut());
    return font;
}

TPrompts& Prompts() { return g_prompts ? *g_prompts : QtPrompts(); }

void SetDialogOwner(QWidget* owner) { g_owner = owner; }

// A box without an owner is a window of its own: the window manager gives it a taskbar entry and
// places it anywhere, and closing it re-activates the application, which asked the change-watch
// question again and again. During an activation the active window may not be known yet, so the
// registered main window is preferred.
QWidget* DialogOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (g_owner && g_owner->isVisible()) return g_owner;
    return QApplication::activeWindow();
}

void SetPrompts(TPrompts* prompts) {
    g_prompts = prompts;
    InstallBoxHandler();
}

std::vector<std::string> QtFilters(std::string_view filter) {
    std::vector<std::string> out;
    for (int i = 1;; i += 2) {
        const std::string name = zem::FieldStr(filter, '|', i);
        const std::string patterns = zem::FieldStr(filter, '|', i + 1);
        if (name.empty() && patterns.empty()) break;
        std::string spaced = patterns;
        for (char& c : spaced)
            if (c == ';') c = ' ';
        out.push_back(name + " (" + spaced + ")");
    }
    return out;
}

int TQtPrompts::MessageBox(std::string_view caption, std::string_view text, int flags) {
    QMessageBox box(DialogOwner());
    box.setWindowTitle(Utf8(caption));
    box.setText(Utf8(text));
    switch (flags & 0xF0) {
        case zem::MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case zem::MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
        case zem::MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
        default: break;
    }
    switch (flags & 0x0F) {
        case zem::MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case zem::MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
        default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    WidenForCaption(box);  // after the icon and buttons: setting them lays the box out anew
    switch (RunModal(box)) {
        case QMessageBox::Ok: return zem::IDOK;
        case QMessageBox::Cancel: return zem::IDCANCEL;
        case QMessageBox::Yes: return zem::IDYES;
        case QMessageBox::No: return zem::IDNO;
        default: return zem::IDCLOSED;
    }
}

std::optional<std::string> TQtPrompts::OpenFileName(FileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<std::string> TQtPrompts::SaveFileName(FileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptSave);
}

bool TQtPrompts::ChooseFont(QFont& font) { return RunFontDialog(font, nullptr); }

bool TQtPrompts::ChooseFont(QFont& font, QColor& color) { return RunFontDialog(font, &color); }

bool TQtPrompts::ChooseColor(QColor& color, std::string_view caption) {
    QColorDialog dialog(color, DialogOwner());
    dialog.setWindowTitle(Utf8(caption));
    if (RunModal(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid()) return false;
    color = dialog.selectedColor();
    return true;
}

bool TQtPrompts::PrinterSetup(TPrinter& printer) {
    QPrinter* qt = printer.QtPrinter();
    if (!qt) return false;
    QPrintDialog dialog(qt, QApplication::activeWindow());
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);  // printer and paper only
    return RunModal(dialog) == QDialog::Accepted;
}

std::optional<TScriptedPrompts::Answer> TScriptedPrompts::Next(Kind kind) {
    if (answers.empty() || answers.front().kind != kind) {
        ++unexpected;
        return std::nullopt;
    }
    Answer a = std::move(answers.front());
    answers.pop_front();
    return a;
}

int TScriptedPrompts::MessageBox(std::string_view caption, std::string_view text, int flags) {
    asked.push_back({Kind::Box, std::string(caption), std::string(text), flags});
    const auto a = Next(Kind::Box);
    return a ? a->button : zem::IDCLOSED;
}

std::optional<std::string> TScriptedPrompts::OpenFileName(FileDialogRequest& request) {
    asked.push_back({Kind::Open, {}, request.fileName, request.filterIndex});
    fileRequests.push_back(request);
    const auto a = Next(Kind::Open);
    if (!a) return std::nullopt;
    if (a->filterIndex) request.filterIndex = a->filterIndex;
    return a->fileName;
}

std::optional<std::string> TScriptedPrompts::SaveFileName(FileDialogRequest& request) {
    asked.push_back({Kind::Save, {}, request.fileName, request.filterIndex});
    fileRequests.push_back(request);
    const auto a = Next(Kind::Save);
    if (!a) return std::nullopt;
    if (a->filterIndex) request.filterIndex = a->filterIndex;
    return a->fileName;
}

bool TScriptedPrompts::ChooseFont(QFont& font) {
    asked.push_back({Kind::Font, {}, ToUtf8(font.family()), font.pointSize()});
    const auto a = Next(Kind::Font);
    FFontColor = a ? a->color : std::nullopt;
    if (!a || !a->font) return false;
    font = *a->font;
    return true;
}

// Through the one-font form, so that prompts deriving from these and failing there fail here too.
bool TScriptedPrompts::ChooseFont(QFont& font, QColor& color) {
    if (!ChooseFont(font)) return false;
    if (FFontColor) color = *FFontColor;
    return true;
}

bool TScriptedPrompts::ChooseColor(QColor& color, std::string_view caption) {
    asked.push_back({Kind::Color, std::string(caption), ToUtf8(color.name()), 0});
    const auto a = Next(Kind::Color);
    if (!a || !a->color) return false;
    color = *a->color;
    return true;
}

bool TScriptedPrompts::PrinterSetup(TPrinter& printer) {
    asked.push_back({Kind::PrinterSetup, {}, printer.PrinterName(), 0});
    const auto a = Next(Kind::PrinterSetup);
    if (!a || !a->fileName) return false;
    printer.SelectPrinter(*a->fileName);
    return true;
}

}  // namespace zem::platform
