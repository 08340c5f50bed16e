#include "ZemPrompts.h"

#include "ZemCodec.h"
#include "ZemPrinter.h"
#include "ZemString.h"
#include "ZemWin.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace zem::platform {
namespace {

TPrompts* g_prompts = nullptr;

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

std::optional<std::string> RunFileDialog(FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!request.folder.empty()) dialog.setDirectory(Utf8(request.folder));
    if (!request.fileName.empty()) dialog.selectFile(Utf8(request.fileName));
    if (!request.defaultExt.empty()) dialog.setDefaultSuffix(Utf8(request.defaultExt));
    const QStringList filters = FilterList(request.filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    request.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return ToUtf8(dialog.selectedFiles().front());
}

}  // namespace

TPrompts& Prompts() { return g_prompts ? *g_prompts : QtPrompts(); }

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
    QMessageBox box(QApplication::activeWindow());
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
    switch (box.exec()) {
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

bool TQtPrompts::ChooseFont(QFont& font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, QApplication::activeWindow());
    if (ok) font = chosen;
    return ok;
}

bool TQtPrompts::ChooseColor(QColor& color) {
    const QColor chosen = QColorDialog::getColor(color, QApplication::activeWindow());
    if (!chosen.isValid()) return false;
    color = chosen;
    return true;
}

bool TQtPrompts::PrinterSetup(TPrinter& printer) {
    QPrinter* qt = printer.QtPrinter();
    if (!qt) return false;
    QPrintDialog dialog(qt, QApplication::activeWindow());
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);  // printer and paper only
    return dialog.exec() == QDialog::Accepted;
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
    if (!a || !a->font) return false;
    font = *a->font;
    return true;
}

bool TScriptedPrompts::ChooseColor(QColor& color) {
    asked.push_back({Kind::Color, {}, ToUtf8(color.name()), 0});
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
