// TTextForm: opening, reloading and saving files, the file dialogs and the recent-files menu.
#include "Zemed_edt.h"

#include "SafeFile.h"
#include "ZemBestFit.h"
#include "ZemCodec.h"
#include "ZemFileText.h"
#include "ZemFiles.h"
#include "ZemMemo.h"
#include "ZemPrompts.h"
#include "ZemString.h"
#include "ZemTabs.h"
#include "ZemTxtCnv.h"
#include "ZemWin.h"
#include "Zemed_lib_convert.h"
#include "Zemed_edt_texts.h"
#include "uProgress.h"

#include <QAction>
#include <QMenu>

#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <cstring>
#include <optional>

namespace zem {

using platform::ToUtf8;
using platform::Utf8;

namespace {

constexpr std::size_t kFillPiece = std::size_t(4) << 20;  // bytes read at once while filling

std::string ReadError(const std::string& name) { return FileErrorText(errno) + ": " + name; }

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The next `size` bytes of `file` (fewer at its end) into `bytes`; false on a read error.
bool ReadPiece(std::FILE* file, std::string& bytes, std::size_t size) {
    bytes.resize(size);
    bytes.resize(std::fread(bytes.data(), 1, size, file));
    return !std::ferror(file);
}

}  // namespace

void TTextForm::MnAvaaClick() {
    platform::FileDialogRequest request;
    request.folder = FOpenDir;
    request.filter = Variant.fileFilter;
    request.filterIndex = FOpenFilterIndex;
    std::optional<std::string> chosen;
    // The dialog returns no read-only file: it says so and lets the user choose again.
    while ((chosen = platform::Prompts().OpenFileName(request)) && IsReadOnlyFile(*chosen)) {
        WarningBox(texts::kReadOnlyCaption, *chosen + texts::kReadOnlyText);
        request.folder = ExtractDir(*chosen);
        request.fileName = ExtractBaseName(*chosen) + ExtractExt(*chosen);
    }
    FOpenFilterIndex = request.filterIndex;
    if (chosen) OpenFile(*chosen);
}

void TTextForm::OpenFile(const std::string& name) {
    // A file already open is shown, not loaded into a second tab whose save would undo the other's.
    if (const int open = DocumentOfFile(name); open >= 0) {
        SelectDocument(open);
        if (FileFound(FFileName)) AddRecent(FFileName);
        UpdateTitleAndStatus();
        return;
    }
    // A save of this file cut short is offered back before the file is read.
    OfferInterruptedSaves(ExpandPath(name));
    if (FileToOpenExists(name) && FileSizeOf(name) > 31999 &&
        YesNoCancelBox(texts::kLargeFileCaption, texts::kLargeFileText) != 1) {
        UpdateTitleAndStatus();
        return;
    }
    if (FDocuments.empty() || Memo->Modified() || CurrentTabCaption() != texts::kNewDocument) NewDocument();
    SetFileName(name);
    FFileTime.clear();  // a reused tab must not keep the time of its earlier file
    if (LoadCurrentFile()) {
        UpdateTitleAndStatus();  // the text is shown as it is read; the form question comes over it
        mnDosMerkit->setChecked(false);
        mnHTMLmerkit->setChecked(false);
        MnUTFMerkit->setChecked(false);
        FFoundSample.clear();
        DetectCharForm(false);
    } else {
        ForgetUnreadFile();
    }
    UpdateTitleAndStatus();
}

void TTextForm::ReloadFile() { LoadCurrentFile(); }

bool TTextForm::FileToOpenExists(const std::string& name) const {
    return Variant.openTestsByPattern ? FileFound(name) : FileExists(name);
}

bool TTextForm::LoadCurrentFile() {
    if (FileToOpenExists(FFileName)) {
        // The time is taken before reading: a change made while reading is then noticed later.
        const std::string stamp = FileStamp(FFileName);
        // Only a regular file is read: a FIFO or a device would block or never end.
        bool notRegular = false;
        const int fd = OpenRegularFile(FFileName, notRegular);
        if (notRegular) {
            ErrorBox(texts::kNotRegularOpenText + FFileName + texts::kNotRegularOpenEnd);
            return false;
        }
        const std::unique_ptr<std::FILE, FileCloser> file(fd < 0 ? nullptr : fdopen(fd, "rb"));
        if (fd >= 0 && !file) ::close(fd);
        if (!file) {
            ErrorBox(ReadError(FFileName));
            return false;
        }
        std::string piece, error;
        Memo->SetTextFrom([&]() -> std::string_view {
            if (!ReadPiece(file.get(), piece, kFillPiece)) {
                error = ReadError(FFileName);
                piece.clear();
            }
            return piece;
        });
        if (!error.empty()) {
            // Half a file must not pass for the file: a save would cut it short.
            Memo->clear();
            ForgetUnreadFile();
            ErrorBox(error);
            return false;
        }
        FFileTime = stamp;
        AddRecent(FFileName);
    }
    Memo->SetModified(false);
    return true;
}

void TTextForm::ForgetUnreadFile() {
    FFileName.clear();
    FFileTime.clear();
    SetCaption(texts::kEditorTitle);
    const int i = Kielekkeet->currentIndex();
    if (i >= 0) Kielekkeet->setTabText(i, Utf8(texts::kNewDocument));
}

void TTextForm::SaveFile(const std::string& name) {
    const int selStart = Memo->SelStart();
    const bool wrap = Memo->WordWrap();
    if (SavesAsRtf(name) && !OkCancelBox(texts::kRtfCaption, texts::kRtfText)) return;
    try {
        // Unwrapped, the memo's lines are the real lines; hidden, it is not repainted meanwhile.
        Memo->SetWordWrap(false);
        Memo->hide();
        SetFileName(name);
        CharForm form = SaveCharForm(FFileName, mnDosMerkit->isChecked(), mnHTMLmerkit->isChecked(),
                                     MnUTFMerkit->isChecked());
        if (form == CharForm::Rtf && !SavesAsRtf(FFileName)) form = CharForm::None;
        // Each line is converted and written as it is taken from the memo: no copy of the text.
        // Only the UTF-8 form keeps characters beyond Windows-1252; any other gets their best fit.
        const TMarkedLineConverter convert = MarkedLineConverter(form, false);
        const bool keepsForeign = form == CharForm::Utf;
        int replaced = 0;
        const int count = Memo->FileLineCount();
        std::string error;
        // A FIFO or a device is never replaced by a plain file.
        if (IsSpecialFile(FFileName)) error = texts::kNotRegularSaveText + FFileName + texts::kNotRegularSaveEnd;
        const bool written = error.empty() && SafeWriteWith(FFileName, [&](const SafeWriteSink& put) {
            const bool rtf = SavesAsRtf(name);
            if (rtf)
                for (const std::string& line : RtfHeaderLines()) {
                    put(line);
                    put("\r\n");
                }
            std::optional<ProgressGuard> progress;
            if (convert) progress.emplace().SetMax(count - 1);
            std::string converted, fitted;
            int index = 0;
            Memo->ForEachMarkedLine(count, [&](std::string_view line, TForeignView foreign) {
                if (!foreign.empty() && !keepsForeign) {
                    int n = 0;
                    fitted = ToWindows1252BestFit(line, foreign, n);
                    replaced += n;
                    line = fitted;
                    foreign = {};
                }
                if (convert) convert(line, foreign, converted, nullptr);
                put(convert ? std::string_view(converted) : line);
                put("\r\n");
                if (progress) progress->SetPosition(index++);
            });
            progress.reset();
            if (rtf) {
                put(RtfClosingLine);
                put("\r\n");
            }
        }, error);
        if (written) {
            BackupTicks = 0;
            if (replaced > 0) ForeignReplaced(replaced);  // the file has them so; the text is unchanged
            Memo->SetModified(false);
            FFileTime = FileStamp(FFileName);
            AddRecent(FFileName);
        } else {
            ErrorBox(error);
        }
    } catch (const std::exception& e) {
        ErrorBox(e.what());
    }
    Memo->show();
    Memo->SetWordWrap(wrap);
    Memo->SetSelStart(selStart);
    Memo->SetSelLength(0);
    Memo->setFocus();
    UpdateTitleAndStatus();
}

void TTextForm::MnTallennaClick() {
    const std::string proposed = CurrentTabCaption();
    if (proposed == texts::kNewDocument || proposed.empty()) MnTallennanimellaClick();
    else SaveFile(FFileName);
}

void TTextForm::MnTallennanimellaClick() {
    platform::FileDialogRequest request;
    request.fileName = CurrentTabCaption();
    request.folder = ExtractDir(FFileName);
    request.filter = Variant.fileFilter;
    request.defaultExt = "txt";
    request.filterIndex = SavesAsRtf(request.fileName) ? 2 : FSaveFilterIndex;
    const std::optional<std::string> chosen = platform::Prompts().SaveFileName(request);
    FSaveFilterIndex = request.filterIndex;
    if (chosen) SaveFile(*chosen);
}

bool TTextForm::IsRtfName(std::string_view name) { return IsRtfFileName(name); }
bool TTextForm::SavesAsRtf(std::string_view name) const { return Variant.rtfForm && IsRtfName(name); }

void TTextForm::AddRecent(const std::string& name) {
    std::vector<std::string> names;
    for (QAction* item : MnAvaauudelleen->actions()) names.push_back(ToUtf8(item->data().toString()));
    AddRecentName(names, name);
    for (QAction* item : MnAvaauudelleen->actions()) {
        MnAvaauudelleen->removeAction(item);
        item->deleteLater();  // the item may be the one whose click runs this
    }
    for (const std::string& path : names) {
        QString caption = Utf8(path);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));  // no accelerator from a path
        QAction* item = MnAvaauudelleen->addAction(caption);
        item->setData(Utf8(path));
        connect(item, &QAction::triggered, this, [this, item] { RecentClick(item); });
    }
    MnAvaauudelleen->menuAction()->setEnabled(!names.empty());
}

void TTextForm::RecentClick(QAction* item) {
    const std::string name = ToUtf8(item->data().toString());
    OpenFile(name);
}

std::string TTextForm::CurrentTabCaption() const {
    const int i = Kielekkeet->currentIndex();
    return i < 0 ? std::string() : ToUtf8(Kielekkeet->tabText(i));
}

void TTextForm::SetFileName(const std::string& name) {
    // Stored, shown and remembered names are full paths: a relative one would point elsewhere
    // once the current folder changes (the next run's recent list).
    FFileName = name.empty() ? name : ExpandPath(name);
    SetCaption(texts::kCaptionPrefix + FFileName);
    const int i = Kielekkeet->currentIndex();
    if (i >= 0) Kielekkeet->setTabText(i, Utf8(ExtractBaseName(FFileName) + ExtractExt(FFileName)));
}

}  // namespace zem
